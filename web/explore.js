// The explorer page: the form's fields (those /api/explore/fields names) to /api/explore, the
// designs as a table and as a plot of efficiency against mass (or cost) with the Pareto front
// and the best design, the same request as CSV or JSON to download, and a design's winding
// sheet as a PDF.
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
  let lastRequest = null;  // the fields the shown designs were swept with
  let libraryServed = false;

  // The library's controls, when the server keeps one.
  const libraryAsked = fetch('/api/library', {
    method: 'POST', headers: { 'Content-Type': 'application/json' }, body: '{}',
  }).then((response) => {
    libraryServed = response.ok;
    document.getElementById('library-controls').hidden = !libraryServed;
    for (const th of document.querySelectorAll('.library-column')) th.hidden = !libraryServed;
  }, () => {});

  // The fields the server takes, each with the option its messages name; asked for once.
  let fields = null;
  async function fieldList() {
    if (fields === null) {
      fields = post('/api/explore/fields', {}).then((text) => JSON.parse(text).fields,
                                                    (error) => { fields = null; throw error; });
    }
    return fields;
  }

  // The filled-in fields; an empty one leaves the explorer's default, a checkbox is its flag.
  // A list field has one item a line.
  async function request() {
    const body = {};
    for (const field of await fieldList()) {
      const control = form.elements[field.name];
      if (!control) continue;
      if (control.type === 'checkbox') {
        if (control.checked) body[field.name] = true;
        continue;
      }
      const value = String(control.value || '');
      if (field.list) {
        body[field.name] = value.split(/\s*\n\s*/).map((s) => s.trim()).filter((s) => s !== '');
      } else if (value.trim() !== '') {
        body[field.name] = value.trim();
      }
    }
    return body;
  }

  async function send(route, body) {
    const response = await fetch(route, {
      method: 'POST', headers: { 'Content-Type': 'application/json' }, body: JSON.stringify(body),
    });
    if (!response.ok) {
      const text = await response.text();
      let message = text;
      try { message = JSON.parse(text).error; } catch (e) { /* not JSON: the text itself */ }
      throw new Error(message || ('HTTP ' + response.status));
    }
    return response;
  }

  async function post(route, body) {
    return (await send(route, body)).text();
  }

  // A label's own words, without those of the control in it (a select's options).
  function labelText(control) {
    const label = control.closest('label');
    if (!label) return control.name;
    const own = label.querySelector(':scope > span[data-t]');
    if (own) return own.textContent.trim();
    return Array.from(label.childNodes).filter((node) => node.nodeType === Node.TEXT_NODE)
      .map((node) => node.textContent).join(' ').replace(/\s+/g, ' ').trim();
  }

  function clearMarks() {
    for (const control of form.querySelectorAll('[aria-invalid]')) {
      control.removeAttribute('aria-invalid');
    }
  }

  // The server names the options; the page names its fields by their labels and marks them.
  async function pageMessage(message) {
    let known = [];
    try { known = await fieldList(); } catch (e) { return message; }
    return message.replace(/--[a-z0-9-]+/g, (option) => {
      const field = known.find((f) => f.option === option);
      const control = field && form.elements[field.name];
      if (!control) return option;
      control.setAttribute('aria-invalid', 'true');
      return '"' + labelText(control) + '"';
    });
  }

  function say(text, alert) {
    status.textContent = text;
    status.className = alert ? 'alert' : '';
  }

  function clearResults() {
    tbody.replaceChildren();
    showDcHeadings(0);
    plot.replaceChildren();
    lastJson = null;
    lastRequest = null;
    csvButton.disabled = true;
    jsonButton.disabled = true;
  }

  async function sayError(error) {
    clearResults();
    say(await pageMessage(error.message), true);
  }

  const fixed = (value, digits) => (typeof value === 'number' ? value.toFixed(digits) : '');
  // The figures of the estimate the designs were judged by: the physical one's when asked for.
  const judged = (d) => d.physicalEstimate || d;
  const layersShort = (d) => (d.explore.layers || []).some((w) => !w.turnsFit);
  const priced = (designs) => designs.some((d) => d.explore.cost > 0);

  async function openSheet(d) {
    try {
      const body = { ...lastRequest, design: { core: d.coreNumber, fluxDensity: d.fluxDensity,
                                               currentDensity: d.currentDensity,
                                               interlayers: d.explore.interlayers } };
      const pdf = await (await send('/api/explore/sheet', body)).blob();
      const url = URL.createObjectURL(new Blob([pdf], { type: 'application/pdf' }));
      window.open(url, '_blank');
      setTimeout(() => URL.revokeObjectURL(url), 60000);
    } catch (error) {
      say(await pageMessage(error.message), true);
    }
  }

  async function saveDesign(d) {
    const name = document.getElementById('save-name').value.trim();
    if (name === '') {
      say(trafoTexts.t('Zadejte jmeno navrhu v knihovne'), true);
      return;
    }
    try {
      const body = { ...lastRequest, design: { core: d.coreNumber, fluxDensity: d.fluxDensity,
                                               currentDensity: d.currentDensity,
                                               interlayers: d.explore.interlayers },
                     name, replace: document.getElementById('save-replace').checked };
      await send('/api/library/save', body);
      say(trafoTexts.t('Ulozeno do knihovny:') + ' ' + name, false);
    } catch (error) {
      say(await pageMessage(error.message), true);
    }
  }

  // A column pair for each DC output of the answer, before the sheet's column: the mean DC
  // voltage and the ripple simulated at nominal mains; none without DC outputs.
  function showDcHeadings(count) {
    const headings = tbody.closest('table').querySelector('thead tr');
    for (const old of headings.querySelectorAll('th.dc')) old.remove();
    const sheet = headings.querySelector('th.sheet-column');
    for (let k = 0; k < count; ++k) {
      const suffix = count > 1 ? ' ' + (k + 1) : '';
      for (const text of [trafoTexts.t('Stredni DC (V)'), trafoTexts.t('Zvlneni (%)')]) {
        const heading = document.createElement('th');
        heading.className = 'dc';
        heading.textContent = text + suffix;
        headings.insertBefore(heading, sheet);
      }
    }
  }

  const dcCells = (d, count) => {
    const cells = [];
    for (let k = 0; k < count; ++k) {
      const nominal = ((d.dc || [])[k] || {}).simulation?.nominalMains || {};
      cells.push(fixed(nominal.meanDcVoltage, 2), fixed(nominal.ripplePercent, 1));
    }
    return cells;
  };

  function showTable(designs) {
    tbody.replaceChildren();
    const dcCount = Math.max(0, ...designs.map((d) => (d.dc || []).length));
    showDcHeadings(dcCount);
    for (const d of designs) {
      const row = document.createElement('tr');
      const tolerance = d.mainsTolerance || {};
      const cells = [d.explore.rank, String(d.core.name).trim() + ' (' + d.coreNumber + ')',
                     fixed(d.fluxDensity, 2), fixed(d.currentDensity, 1),
                     fixed(judged(d).efficiencyPercent, 1), fixed(judged(d).temperatureRise, 1),
                     fixed(tolerance.highTemperatureRise, 1), fixed(d.explore.worstRegulation, 1),
                     fixed(d.heightReserve, 1), fixed(d.bill.copperGrams, 0),
                     fixed(d.bill.ironKilograms, 2), fixed(d.bill.totalKilograms, 3),
                     d.explore.cost > 0 ? fixed(d.explore.cost, 2) : '',
                     d.explore.pareto ? '*' : '', layersShort(d) ? '!' : '',
                     ...dcCells(d, dcCount)];
      for (const value of cells) {
        const cell = document.createElement('td');
        cell.textContent = String(value);
        row.appendChild(cell);
      }
      const cell = document.createElement('td');
      const button = document.createElement('button');
      button.type = 'button';
      button.className = 'sheet';
      button.textContent = 'PDF';
      button.addEventListener('click', () => openSheet(d));
      cell.appendChild(button);
      row.appendChild(cell);
      if (libraryServed) {
        const saveCell = document.createElement('td');
        const save = document.createElement('button');
        save.type = 'button';
        save.className = 'save';
        save.textContent = trafoTexts.t('Ulozit');
        save.addEventListener('click', () => saveDesign(d));
        saveCell.appendChild(save);
        row.appendChild(saveCell);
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

  // About five ticks at 1, 2 or 5 times a power of ten, the axis from tick to tick.
  function niceAxis(values) {
    let low = Math.min(...values), high = Math.max(...values);
    if (!(high > low)) { low -= 0.5; high += 0.5; }
    const rough = (high - low) / 5;
    const power = Math.pow(10, Math.floor(Math.log10(rough)));
    const step = [1, 2, 5, 10].map((f) => f * power).find((s) => s >= rough);
    const from = Math.floor(low / step) * step, to = Math.ceil(high / step) * step;
    const digits = Math.max(0, -Math.floor(Math.log10(step) + 1e-9));
    const ticks = [];
    for (let v = from; v <= to + step / 2; v += step) ticks.push(v);
    return { low: from, high: to, ticks, digits };
  }

  // Efficiency against total mass (or cost), one dot a design; the front as a line, the best
  // design ringed.
  function showPlot(designs) {
    const width = 640, height = 400, left = 64, right = 20, top = 20, bottom = 56;
    const byCost = priced(designs);
    const svg = svgElement('svg', { width, height, viewBox: `0 0 ${width} ${height}`, role: 'img',
                                    'aria-label': trafoTexts.t(byCost ? 'ucinnost proti cene'
                                                                    : 'ucinnost proti hmotnosti') });
    const xs = designs.map((d) => (byCost ? d.explore.cost : d.bill.totalKilograms));
    const ys = designs.map((d) => judged(d).efficiencyPercent);
    const xAxis = niceAxis(xs), yAxis = niceAxis(ys);
    const px = (x) => left + (x - xAxis.low) / (xAxis.high - xAxis.low) * (width - left - right);
    const py = (y) => height - bottom - (y - yAxis.low) / (yAxis.high - yAxis.low) * (height - top - bottom);
    svg.appendChild(svgElement('rect', { x: left, y: top, width: width - left - right,
                                         height: height - top - bottom, fill: 'none', stroke: '#999' }));
    const xTicks = svgElement('g', { class: 'x-ticks' }), yTicks = svgElement('g', { class: 'y-ticks' });
    for (const x of xAxis.ticks) {
      xTicks.appendChild(svgElement('line', { x1: px(x), x2: px(x), y1: top, y2: height - bottom, stroke: '#ddd' }));
      xTicks.appendChild(svgElement('text', { x: px(x), y: height - bottom + 16, 'text-anchor': 'middle',
                                              'font-size': 12 }, x.toFixed(xAxis.digits)));
    }
    for (const y of yAxis.ticks) {
      yTicks.appendChild(svgElement('line', { x1: left, x2: width - right, y1: py(y), y2: py(y), stroke: '#ddd' }));
      yTicks.appendChild(svgElement('text', { x: left - 6, y: py(y) + 4, 'text-anchor': 'end',
                                              'font-size': 12 }, y.toFixed(yAxis.digits)));
    }
    svg.append(xTicks, yTicks);
    svg.appendChild(svgElement('text', { x: (left + width - right) / 2, y: height - 12, 'text-anchor': 'middle' },
                               trafoTexts.t(byCost ? 'cena materialu' : 'hmotnost (kg)')));
    svg.appendChild(svgElement('text', { x: 15, y: height / 2, 'text-anchor': 'middle',
                                         transform: `rotate(-90 15 ${height / 2})` },
                               trafoTexts.t('ucinnost (%)')));
    designs.forEach((d, i) => {
      const dot = svgElement('circle', { cx: px(xs[i]), cy: py(ys[i]), r: 4, fill: '#36c',
                                         'fill-opacity': 0.8 });
      dot.appendChild(svgElement('title', {}, `#${d.explore.rank} ${String(d.core.name).trim()} ` +
                                 `B ${fixed(d.fluxDensity, 2)} J ${fixed(d.currentDensity, 1)}`));
      svg.appendChild(dot);
    });
    const front = designs.map((d, i) => [xs[i], ys[i], d.explore.pareto])
      .filter((p) => p[2]).sort((a, b) => a[0] - b[0]);
    if (front.length > 0) {
      svg.appendChild(svgElement('polyline', { class: 'front', fill: 'none', stroke: '#000',
                                               'stroke-width': 1.5,
                                               points: front.map((p) => `${px(p[0])},${py(p[1])}`).join(' ') }));
    }
    // A ring drawn as a path: the plot's circles are its designs, one each.
    const [bx, by] = [px(xs[0]), py(ys[0])];
    const best = svgElement('path', { class: 'best', fill: 'none', stroke: '#c00', 'stroke-width': 2,
                                      d: `M ${bx - 8} ${by} a 8 8 0 1 0 16 0 a 8 8 0 1 0 -16 0` });
    best.appendChild(svgElement('title', {}, trafoTexts.t('nejlepsi navrh')));
    svg.appendChild(best);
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
    clearMarks();
    say(trafoTexts.t('Pocitam...'), false);
    try {
      const body = await request();
      const text = await post('/api/explore', body);
      await libraryAsked;
      const answer = JSON.parse(text);
      lastJson = text;
      lastRequest = body;
      showTable(answer.designs);
      if (answer.designs.length > 0) showPlot(answer.designs); else plot.replaceChildren();
      say(`${answer.candidates} ${trafoTexts.t('kandidatu')}, ${answer.kept} ${trafoTexts.t('navrhu zustalo')}` +
          (answer.designs.length === 0 ? '; ' + trafoTexts.t('zadny navrh v mezich') : ''), false);
      csvButton.disabled = false;
      jsonButton.disabled = false;
    } catch (error) {
      await sayError(error);
    }
  });

  csvButton.addEventListener('click', async () => {
    try {
      download(await post('/api/explore.csv', lastRequest || await request()), 'text/csv',
               'trafo-explore.csv');
    } catch (error) {
      say(await pageMessage(error.message), true);
    }
  });

  jsonButton.addEventListener('click', () => {
    if (lastJson !== null) download(lastJson, 'application/json', 'trafo-explore.json');
  });
})();
