#!/usr/bin/env python3
"""Looks in a run's output for texts of the other language.

  language_check.py --catalogue po/en.po --language en|cs FILE...

English output must hold none of the Czech texts (message ids) that have a translation of
their own, and none of their Czech words; Czech output none of the English translations. What
is searched:

  * each line of a text, cut at its format directives (%s, %.2f, ...), trimmed of blanks and
    punctuation at either end: a piece of at least 8 characters with at least two words of
    two or more letters;
  * each word of 5 or more letters of the other language's texts that is no word of any text
    of the output's own language (so "trafo", "CSN", "volt" are shared), as a whole word;
    the names of options (--flux-density), of commands, verbs and arguments (explore, import,
    input) and of files and paths (designs.svg, /tmp/build-x/a.prn) are the same in both and
    are not searched, nor are the words given as shared (data of a table, say).

A piece or word is skipped when it also stands in a text of the output's own language (the
English "trafo serve" in a Czech text, say): shared, it tells no language. Exit status 1 and
each text found, with its file and line, when one is found.
"""
import argparse
import re
import sys

DIRECTIVE = re.compile(r"%[-+ #0]*[0-9*]*(?:\.[0-9*]+)?[a-zA-Z]")
WORD = re.compile(r"[A-Za-z]{2,}")
OPTION = re.compile(r"--?[A-Za-z][A-Za-z0-9-]*")
# A path (anything with a slash) or a file name with its extension.
FILE_NAME = re.compile(r"[^\s\"']*/[^\s\"']*|[\w.-]+\.[A-Za-z]+\b")
# The commands, the library's verbs and the arguments' names, the same in every language.
NAME = re.compile(r"\b(design|explore|catalogue|library|printout|serve|save|list|show|diff|edit|"
                  r"export|import|remove|input|other)\b")


def unquote(text):
    return (text.replace('\\n', '\n').replace('\\t', '\t').replace('\\"', '"')
            .replace('\\\\', '\\'))


def read_catalogue(path):
    """(msgid, msgstr) of every entry but the header."""
    entries, entry, field = [], {}, None
    for line in open(path, encoding='utf-8'):
        line = line.strip()
        if not line or line.startswith('#'):
            if 'msgid' in entry:
                entries.append(entry)
            entry, field = ({} if 'msgid' in entry else entry), None
            continue
        match = re.match(r'(msgctxt|msgid|msgstr)\s+"(.*)"$', line)
        if match:
            field = match.group(1)
            entry[field] = unquote(match.group(2))
        elif line.startswith('"') and field:
            entry[field] += unquote(line[1:-1])
    if 'msgid' in entry:
        entries.append(entry)
    return [(e['msgid'], e.get('msgstr', '')) for e in entries if e['msgid']]


def pieces(text):
    for line in text.split('\n'):
        for piece in DIRECTIVE.split(line):
            piece = piece.strip(' \t.,;:()[]<>"\'-=*/?!')
            if len(piece) >= 8 and len(WORD.findall(piece)) >= 2:
                yield piece


def words(text):
    return {w for w in WORD.findall(OPTION.sub(' ', DIRECTIVE.sub(' ', text))) if len(w) >= 5}


def forbidden(entries, language, shared=frozenset()):
    """The pieces and words the output in `language` must not hold."""
    translated = [(czech, english) for czech, english in entries if czech != english]
    own = [english if language == 'en' else czech for czech, english in entries]
    other = [czech if language == 'en' else english for czech, english in translated]
    own_text = '\n'.join(own)
    found_pieces = {p for text in other for p in pieces(text) if p not in own_text}
    own_words = set().union(*(words(t) for t in own))
    found_words = set().union(*(words(t) for t in other)) - own_words - set(shared)
    return found_pieces, found_words


def check(paths, entries, language, shared=frozenset()):
    """Each text of the other language found in the files; `shared` words are not searched."""
    found_pieces, found_words = forbidden(entries, language, shared)
    word_pattern = (re.compile(r"(?<![A-Za-z])(" + "|".join(sorted(found_words)) + r")(?![A-Za-z])")
                    if found_words else None)
    faults = []
    for path in paths:
        with open(path, encoding='utf-8', errors='replace') as f:
            for number, line in enumerate(f, 1):
                hits = [p for p in found_pieces if p in line]
                if word_pattern:
                    # An option's name is the same in every language.
                    bare = NAME.sub(' ', OPTION.sub(' ', FILE_NAME.sub(' ', line)))
                    hits += [m.group(1) for m in word_pattern.finditer(bare)]
                for hit in sorted(set(hits)):
                    faults.append(f"{path}:{number}: \"{hit}\" in: {line.rstrip()}")
    return faults


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--catalogue', required=True)
    parser.add_argument('--language', choices=['cs', 'en'], required=True)
    parser.add_argument('files', nargs='+')
    arguments = parser.parse_args()
    faults = check(arguments.files, read_catalogue(arguments.catalogue), arguments.language)
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} texts of the other language in {arguments.language} output")
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main())
