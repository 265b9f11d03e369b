// The explorer page: the form's fields (those /api/explore/fields names) to /api/explore, the
// designs as a table and as a plot of efficiency against mass, the same request as CSV or JSON
// to download.
'use strict';

(function () {
  const form = document.getElementById('explore-form');
  const status = document.getElementById('status');
  const tbody = document.querySelector('#designs tbody');
  const plot = document.getElementById('plot');
  const csvButton = document.getElementById('download-csv');
  const jsonButton = document.getElementById('download-json');
  const SVG = 'http://www.w3.org/2000/svg';
  let lastJson = null;

  // The fields the server takes, as its explorer's options name them; asked for once.
  let fields = null;
  async function fieldList() {
    if (fields === null) {
      fields = post('/api/explore/fields', {}).then((text) => JSON.parse(text).fields,
                                                    (error) => { fields = null; throw error; });
    }
    return fields;
  }

  // The filled-in fields; an empty one leaves the explorer's default. A list field has one
  // item a line.
  async function request() {
    const data = new FormData(form);
    const body = {};
    for (const field of await fieldList()) {
      const value = String(data.get(field.name) || '');
      if (field.list) {
        body[field.name] = value.split(/\s*\n\s*/).map((s) => s.trim()).filter((s) => s !== '');
      } else if (value.trim() !== '') {
        body[field.name] = value.trim();
      }
    }
    return body;
  }

  async function post(route, body) {
    const response = await fetch(route, {
      method: 'POST', headers: { 'Content-Type': 'application/json' }, body: JSON.stringify(body),
    });
    const text = await response.text();
    if (!response.ok) {
      let message = text;
      try { message = JSON.parse(text).error; } catch (e) { /* not JSON: the text itself */ }
      throw new Error(message || ('HTTP ' + response.status));
    }
    return text;
  }

  function say(text, alert) {
    status.textContent = text;
    status.className = alert ? 'alert' : '';
  }

  const fixed = (value, digits) => (typeof value === 'number' ? value.toFixed(digits) : '');

  function showTable(designs) {
    tbody.replaceChildren();
    for (const d of designs) {
      const row = document.createElement('tr');
      const cells = [d.explore.rank, String(d.core.name).trim() + ' (' + d.coreNumber + ')',
                     fixed(d.fluxDensity, 2), fixed(d.currentDensity, 1),
                     fixed(d.efficiencyPercent, 1), fixed(d.temperatureRise, 1),
                     fixed(d.bill.copperGrams, 0), fixed(d.bill.ironKilograms, 2),
                     fixed(d.bill.totalKilograms, 3)];
      for (const value of cells) {
        const cell = document.createElement('td');
        cell.textContent = String(value);
        row.appendChild(cell);
      }
      tbody.appendChild(row);
    }
  }

  function svgElement(name, attributes, text) {
    const element = document.createElementNS(SVG, name);
    for (const [key, value] of Object.entries(attributes)) element.setAttribute(key, String(value));
    if (text !== undefined) element.textContent = text;
    return element;
  }

  // Efficiency against total mass, one dot a design; the best one ringed.
  function showPlot(designs) {
    const width = 600, height = 360, left = 60, right = 20, top = 20, bottom = 50;
    const svg = svgElement('svg', { width, height, viewBox: `0 0 ${width} ${height}`,
                                    role: 'img', 'aria-label': trafoTexts.t('ucinnost proti hmotnosti') });
    const xs = designs.map((d) => d.bill.totalKilograms);
    const ys = designs.map((d) => d.efficiencyPercent);
    const span = (values) => {
      let low = Math.min(...values), high = Math.max(...values);
      if (!(high > low)) { low -= 1; high += 1; }
      return [low, high];
    };
    const [x0, x1] = span(xs), [y0, y1] = span(ys);
    const px = (x) => left + (x - x0) / (x1 - x0) * (width - left - right);
    const py = (y) => height - bottom - (y - y0) / (y1 - y0) * (height - top - bottom);
    svg.appendChild(svgElement('rect', { x: left, y: top, width: width - left - right,
                                         height: height - top - bottom, fill: 'none', stroke: '#999' }));
    svg.appendChild(svgElement('text', { x: width / 2, y: height - 10, 'text-anchor': 'middle' },
                               trafoTexts.t('hmotnost (kg)')));
    svg.appendChild(svgElement('text', { x: 15, y: height / 2, 'text-anchor': 'middle',
                                         transform: `rotate(-90 15 ${height / 2})` },
                               trafoTexts.t('ucinnost (%)')));
    for (const [x, anchor] of [[x0, 'start'], [x1, 'end']]) {
      svg.appendChild(svgElement('text', { x: px(x), y: height - bottom + 16, 'text-anchor': anchor,
                                           'font-size': 12 }, x.toFixed(3)));
    }
    for (const [y, dy] of [[y0, 0], [y1, 12]]) {
      svg.appendChild(svgElement('text', { x: left - 4, y: py(y) + dy, 'text-anchor': 'end',
                                           'font-size': 12 }, y.toFixed(1)));
    }
    designs.forEach((d, i) => {
      const dot = svgElement('circle', { cx: px(xs[i]), cy: py(ys[i]), r: i === 0 ? 6 : 4,
                                         fill: i === 0 ? 'none' : '#36c', stroke: '#c00' });
      dot.appendChild(svgElement('title', {}, `#${d.explore.rank} ${String(d.core.name).trim()} ` +
                                 `B ${fixed(d.fluxDensity, 2)} J ${fixed(d.currentDensity, 1)}`));
      svg.appendChild(dot);
    });
    plot.replaceChildren(svg);
  }

  function download(text, type, name) {
    const url = URL.createObjectURL(new Blob([text], { type }));
    const link = document.createElement('a');
    link.href = url;
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), 10000);
  }

  form.addEventListener('submit', async (event) => {
    event.preventDefault();
    say(trafoTexts.t('Pocitam...'), false);
    try {
      lastJson = await post('/api/explore', await request());
      const answer = JSON.parse(lastJson);
      showTable(answer.designs);
      if (answer.designs.length > 0) showPlot(answer.designs); else plot.replaceChildren();
      say(`${answer.candidates} ${trafoTexts.t('kandidatu')}, ${answer.kept} ${trafoTexts.t('navrhu zustalo')}`, false);
      csvButton.disabled = false;
      jsonButton.disabled = false;
    } catch (error) {
      say(error.message, true);
    }
  });

  csvButton.addEventListener('click', async () => {
    try {
      download(await post('/api/explore.csv', await request()), 'text/csv', 'trafo-explore.csv');
    } catch (error) {
      say(error.message, true);
    }
  });

  jsonButton.addEventListener('click', () => {
    if (lastJson !== null) download(lastJson, 'application/json', 'trafo-explore.json');
  });
})();
