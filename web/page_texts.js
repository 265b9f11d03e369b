// The pages' texts in the server's language: each element marked data-t shows its Czech text
// translated (data-t-placeholder, data-t-label and data-t-title its placeholder, aria-label and
// title); t() gives a script's text. Until the answer comes, and without one, the pages stay in Czech.
'use strict';
const trafoTexts = (() => {
  let table = {};
  let keys = { yes: 'a', no: 'n' };
  const t = (czech) => (Object.hasOwn(table, czech) ? table[czech] : czech);
  function translate(root) {
    for (const element of root.querySelectorAll('[data-t]')) {
      if (!element.dataset.t) element.dataset.t = element.textContent.trim();
      element.textContent = t(element.dataset.t);
    }
    for (const element of root.querySelectorAll('[data-t-placeholder]')) {
      element.placeholder = t(element.dataset.tPlaceholder);
    }
    for (const element of root.querySelectorAll('[data-t-label]')) {
      element.setAttribute('aria-label', t(element.dataset.tLabel));
    }
    for (const element of root.querySelectorAll('[data-t-title]')) {
      element.title = t(element.dataset.tTitle);
    }
  }
  const ready = fetch('/api/texts', { method: 'POST', headers: { 'Content-Type': 'application/json' },
                                      body: '{}' })
    .then((response) => (response.ok ? response.json() : Promise.reject(new Error(response.status))))
    .then((answer) => {
      table = answer.texts || {};
      keys = { yes: answer.yes || 'a', no: answer.no || 'n' };
      document.documentElement.lang = answer.language || 'cs';
      translate(document);
    })
    .catch(() => {});
  return { ready, t, keys: () => keys };
})();
