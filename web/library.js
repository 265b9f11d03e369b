// The library page: the designs the server's library keeps, filtered by name; one opened as a
// table of its fields, two side by side with their differing fields marked, a design's winding
// sheet and report as PDF. Names, notes and tags are shown as text.
'use strict';

(function () {
  const tbody = document.querySelector('#library tbody');
  const status = document.getElementById('status');
  const viewTitle = document.getElementById('view-title');
  const viewHead = document.querySelector('#view thead');
  const viewBody = document.querySelector('#view tbody');
  const diffButton = document.getElementById('diff');
  const diffNames = document.getElementById('diff-names');
  const chosen = { a: null, b: null };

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

  function say(text, alert) {
    status.textContent = text;
    status.className = alert ? 'alert' : '';
  }

  function cellOf(row, text) {
    const cell = document.createElement('td');
    cell.textContent = String(text);
    row.appendChild(cell);
    return cell;
  }

  function buttonIn(row, text, className, action) {
    const cell = document.createElement('td');
    const button = document.createElement('button');
    button.type = 'button';
    button.className = className;
    button.textContent = text;
    button.addEventListener('click', action);
    cell.appendChild(button);
    row.appendChild(cell);
  }

  // Every leaf of a JSON value by its path: "asked.secondaries[0].voltage".
  function leaves(value, path, out) {
    if (Array.isArray(value)) {
      value.forEach((item, i) => leaves(item, `${path}[${i}]`, out));
    } else if (path === 'record' && typeof value === 'string') {
      // The design's answer as `trafo design` printed it: its fields too.
      let record = null;
      try { record = JSON.parse(value); } catch (e) { /* kept as text */ }
      if (record !== null) leaves(record, path, out); else out.set(path, value);
    } else if (value !== null && typeof value === 'object') {
      for (const [key, item] of Object.entries(value)) leaves(item, path ? `${path}.${key}` : key, out);
    } else {
      out.set(path, value === null ? '' : String(value));
    }
    return out;
  }

  function headOf(names) {
    const row = document.createElement('tr');
    for (const name of names) {
      const th = document.createElement('th');
      th.textContent = name;
      row.appendChild(th);
    }
    viewHead.replaceChildren(row);
  }

  async function openDesign(name) {
    try {
      const answer = await (await send('/api/library/show', { name })).json();
      viewTitle.textContent = name;
      headOf([trafoTexts.t('Pole'), trafoTexts.t('Hodnota')]);
      viewBody.replaceChildren();
      for (const [path, value] of leaves(answer.design, '', new Map())) {
        const row = document.createElement('tr');
        cellOf(row, path);
        cellOf(row, value);
        viewBody.appendChild(row);
      }
      say('', false);
    } catch (error) {
      say(error.message, true);
    }
  }

  async function showDiff() {
    try {
      const answer = await (await send('/api/library/diff', { a: chosen.a, b: chosen.b })).json();
      const a = leaves(answer.a, '', new Map()), b = leaves(answer.b, '', new Map());
      viewTitle.textContent = `${chosen.a} / ${chosen.b}`;
      headOf([trafoTexts.t('Pole'), chosen.a, chosen.b]);
      viewBody.replaceChildren();
      const paths = [...a.keys(), ...[...b.keys()].filter((p) => !a.has(p))];
      for (const path of paths) {
        const row = document.createElement('tr');
        if (a.get(path) !== b.get(path)) row.className = 'differs';
        cellOf(row, path);
        cellOf(row, a.has(path) ? a.get(path) : '');
        cellOf(row, b.has(path) ? b.get(path) : '');
        viewBody.appendChild(row);
      }
      say('', false);
    } catch (error) {
      say(error.message, true);
    }
  }

  function choose(which, name) {
    chosen[which] = name;
    diffNames.textContent = `A: ${chosen.a || ''}  B: ${chosen.b || ''}`;
    diffButton.disabled = !(chosen.a && chosen.b);
  }

  async function download(route, name, suffix) {
    try {
      const pdf = await (await send(route, { name })).blob();
      const url = URL.createObjectURL(new Blob([pdf], { type: 'application/pdf' }));
      const link = document.createElement('a');
      link.href = url;
      link.download = name + suffix;
      document.body.appendChild(link);
      link.click();
      link.remove();
      setTimeout(() => URL.revokeObjectURL(url), 60000);
    } catch (error) {
      say(error.message, true);
    }
  }

  async function showList() {
    try {
      const answer = await (await send('/api/library/list',
                                       { name: document.getElementById('filter-name').value })).json();
      tbody.replaceChildren();
      for (const d of answer.designs) {
        const row = document.createElement('tr');
        cellOf(row, d.name).className = 'name';
        cellOf(row, d.core);
        cellOf(row, typeof d.secondaryPower === 'number' ? d.secondaryPower.toFixed(1) : '');
        cellOf(row, String(d.created).replace('T', ' ').replace(/\.\d+Z$/, ''));
        cellOf(row, (d.tags || []).join(', '));
        buttonIn(row, trafoTexts.t('Otevrit'), 'open', () => openDesign(d.name));
        const cell = document.createElement('td');
        for (const which of ['a', 'b']) {
          const button = document.createElement('button');
          button.type = 'button';
          button.className = 'choose-' + which;
          button.textContent = which.toUpperCase();
          button.addEventListener('click', () => choose(which, d.name));
          cell.appendChild(button);
        }
        row.appendChild(cell);
        buttonIn(row, 'PDF', 'sheet', () => download('/api/library/sheet', d.name, '-sheet.pdf'));
        buttonIn(row, 'PDF', 'report', () => download('/api/library/report', d.name, '-report.pdf'));
        tbody.appendChild(row);
      }
      say(`${trafoTexts.t('Navrhu v knihovne:')} ${answer.designs.length}`, false);
    } catch (error) {
      say(error.message, true);
    }
  }

  document.getElementById('filter-form').addEventListener('submit', (event) => {
    event.preventDefault();
    showList();
  });
  diffButton.addEventListener('click', showDiff);
  send('/api/library', {}).then((response) => response.json()).then((answer) => {
    document.getElementById('library-where').textContent = answer.library;
    showList();
  }, () => say(trafoTexts.t('server nema knihovnu navrhu'), true));
})();
