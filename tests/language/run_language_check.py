#!/usr/bin/env python3
"""Runs the program in Czech and in English and checks each run's texts with language_check:
every command's help, the winding sheet of a design (through pdftotext), the explorer's table,
its nearest misses, its CSV's rows and its plot (the SVG's texts), the catalogue listings, the
library's list, design and comparison, and a few refusals. The CSV header and the design's
JSON are checked to be the same in both languages.

  run_language_check.py TRAFO CATALOGUE(en.po) SCRATCH_FOLDER
"""
import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import language_check  # noqa: E402

HELP = ['', 'design', 'explore', 'catalogue', 'library', 'printout', 'serve', 'library save',
        'library list', 'library show', 'library diff', 'library edit', 'library export',
        'library import', 'library remove']
WORKED = ['--primary', '230', '--secondary', '12,1', '--core', '15', '--flux-density', '1.16',
          '--current-density', '3.5']
# The awg table's own version text ("ASTM B258, grade 2 enamel") is data of the table, not a
# text of the program; the library's list shows each design's status as its JSON names it.
DATA_WORDS = {'grade', 'enamel', 'accepted'}
JSON_FIELD = re.compile(r'^[A-Za-z]+[.\[]')


def run(trafo, arguments, language, errors_only=False):
    done = subprocess.run([trafo, *arguments, '--lang', language], capture_output=True,
                          text=True, env={k: v for k, v in os.environ.items()
                                          if k not in ('LANGUAGE', 'LC_ALL', 'LC_MESSAGES', 'LANG')})
    return done.stderr if errors_only else done.stdout + done.stderr


def outputs(trafo, language, folder):
    """The texts of one language's runs, by name."""
    texts = {}
    for command in HELP:
        texts['help ' + (command or 'trafo')] = run(trafo, [*command.split(), '--help'], language)
    sheet = os.path.join(folder, 'sheet.pdf')
    texts['design json'] = run(trafo, ['design', *WORKED, '--sheet', sheet], language)
    texts['sheet'] = subprocess.run(['pdftotext', '-layout', sheet, '-'], capture_output=True,
                                    text=True, check=True).stdout
    plot = os.path.join(folder, 'plot.svg')
    explore = ['explore', '--primary', '230', '--secondary', '12,1']
    texts['explore'] = run(trafo, [*explore, '--wide', '--copper-price', '12', '--plot', plot],
                           language)
    with open(plot, encoding='utf-8') as f:
        texts['plot'] = '\n'.join(re.findall(r'>([^<>]*[A-Za-z][^<>]*)<', f.read()))
    texts['nearest misses'] = run(trafo, ['explore', '--primary', '230', '--secondary', '100,20'],
                                  language)
    texts['window miss'] = run(trafo, [*explore, '--cores', '14', '--flux-density',
                                       '1.25:1.25:0.01', '--max-temperature-rise', '1'], language)
    csv = run(trafo, [*explore, '--csv', '--top', '5', '--wide'], language).splitlines()
    texts['csv header'] = csv[0]
    texts['csv'] = '\n'.join(csv[1:])
    texts['catalogue'] = run(trafo, ['catalogue'], language)
    texts['cores'] = run(trafo, ['catalogue', '--catalogue', '1992'], language)
    texts['wires'] = run(trafo, ['catalogue', '--wires', '1992'], language)
    texts['refused design'] = run(trafo, ['design', *WORKED[:-2]], language)
    # Its JSON is checked above: the message alone.
    texts['refused sheet'] = run(trafo, ['design', *WORKED[:-1], '1', '--sheet', sheet], language,
                                 errors_only=True)
    texts['refused serve'] = run(trafo, ['serve', '--listen', '127.0.0.1:99999'], language)
    library = ['--library', os.path.join(folder, language + '.sqlite')]
    for name in ('worked', 'other'):
        run(trafo, ['library', 'save', '--name', name, *WORKED, *library], language)
    texts['library list'] = run(trafo, ['library', 'list', *library], language)
    # Their rows of the record's fields (asked.core, outcome.status) name the JSON's keys and
    # values, the same in every language: the rest is checked.
    for verb, designs in (('show', ['worked', '--table']), ('diff', ['worked', 'other'])):
        shown = run(trafo, ['library', verb, *designs, *library], language)
        texts['library ' + verb] = '\n'.join(line for line in shown.splitlines()
                                             if not JSON_FIELD.match(line))
    texts['refused library'] = run(trafo, ['library', 'save', '--name', 'worked', *WORKED,
                                           *library], language, errors_only=True)
    texts['refused printout'] = run(trafo, ['printout', os.path.join(folder, 'none.prn')],
                                    language)
    # The sheets of what goes beyond the 1992 requirement: taps, halves and a rectifier's leads
    # with its warnings; the physical estimate on the modern materials.
    leads = os.path.join(folder, 'leads.pdf')
    texts['dc warnings'] = run(trafo, ['design', '--primary', '2x115', '--secondary', '2x12,1',
                                       '--dc', '5,0.1,half-wave', '--core', '30',
                                       '--flux-density', '1.1', '--current-density', '3',
                                       '--sheet', leads], language, errors_only=True)
    texts['sheet leads'] = subprocess.run(['pdftotext', '-layout', leads, '-'],
                                          capture_output=True, text=True, check=True).stdout
    estimated = os.path.join(folder, 'estimated.pdf')
    run(trafo, ['design', *WORKED, '--estimate', 'physical', '--steel', 'M400-50A', '--sheet',
                estimated], language)
    texts['sheet estimated'] = subprocess.run(['pdftotext', '-layout', estimated, '-'],
                                              capture_output=True, text=True, check=True).stdout
    texts['explore estimated'] = run(trafo, [*explore, '--estimate', 'physical', '--catalogue',
                                             'ei-scrapless', '--wires', 'awg', '--dc', '12,1',
                                             '--top', '3'], language)
    return texts


def main():
    trafo, catalogue, folder = sys.argv[1:4]
    entries = language_check.read_catalogue(catalogue)
    faults = []
    same = {}
    for language in ('cs', 'en'):
        texts = outputs(trafo, language, folder)
        same[language] = (texts.pop('csv header'), texts.pop('design json'))
        for name, text in texts.items():
            path = os.path.join(folder, f'{language} {name}.txt')
            with open(path, 'w', encoding='utf-8') as f:
                f.write(text)
            if not text.strip():
                faults.append(f'{path}: empty')
        paths = [os.path.join(folder, f'{language} {name}.txt') for name in texts]
        faults += language_check.check(paths, entries, language, DATA_WORDS)
    # The CSV header and the design's JSON are an interface: the same in both languages.
    if same['cs'] != same['en'] or not same['en'][0].startswith('rank,'):
        faults.append(f"the CSV header or the design's JSON differ: {same['cs']!r} against "
                      f"{same['en']!r}")
    for fault in faults:
        print(fault)
    print(f'{len(faults)} faults')
    return 1 if faults else 0


if __name__ == '__main__':
    sys.exit(main())
