// The page's language: the first of the browser's languages the page has
// words in (words-*.js), or English; a switch of buttons, one a language,
// remembered across visits where the browser keeps storage for the page
// (also opened as a file, where it may not). Every word the page shows of
// its own comes through `say`; the elements of index.html name theirs by
// data-words, and are worded again on a switch.
'use strict';

(function () {
  const TABLES = self.STUDENT_REPORT_WORDS;
  const CODES = Object.keys(TABLES);
  const STORED = 'student-report-language';
  const html = document.documentElement;

  function stored() {
    try {
      return localStorage.getItem(STORED);
    } catch (error) {
      return null;  // storage refused, as for some pages opened as files
    }
  }
  function store(code) {
    try {
      localStorage.setItem(STORED, code);
    } catch (error) {
      // kept for this visit only
    }
  }

  function chosenAtStart() {
    const kept = stored();
    if (kept !== null && TABLES[kept] !== undefined) return kept;
    for (const tag of navigator.languages || [navigator.language || '']) {
      const code = String(tag).toLowerCase().split('-')[0];
      if (TABLES[code] !== undefined) return code;
    }
    return 'en';
  }

  const words = {
    code: chosenAtStart(),
    // Facts every language's texts may name: the file the program reads
    // its roster from, as the program tells it.
    known: { input: '' },
    switched: [],
  };

  function escaped(text) {
    const holder = document.createElement('span');
    holder.textContent = text;
    return holder.innerHTML;
  }

  // The text of `key` in the page's language, its facts filled in.
  words.say = function (key, facts, asHtml) {
    const table = TABLES[words.code];
    let text = table.words[key];
    if (text === undefined) text = TABLES.en.words[key];
    const all = Object.assign({}, words.known, facts);
    return text.replace(/^html:/, '').replace(/\{(\w+)(?::([^}]*))?\}/g,
      function (whole, name, forms) {
        if (forms === undefined) return asHtml ? escaped(String(all[name])) : String(all[name]);
        const list = forms.split('|');
        return list[Math.min(table.plural(Number(all[name])), list.length - 1)];
      });
  };

  // index.html's own texts, in the language.
  words.apply = function () {
    html.lang = words.code;
    document.querySelectorAll('[data-words]').forEach(function (element) {
      const key = element.dataset.words;
      if (TABLES.en.words[key].startsWith('html:')) element.innerHTML = words.say(key, {}, true);
      else element.textContent = words.say(key);
    });
    document.querySelectorAll('[data-words-label]').forEach(function (element) {
      element.setAttribute('aria-label', words.say(element.dataset.wordsLabel));
    });
    switcher.querySelectorAll('button').forEach(function (button) {
      button.setAttribute('aria-pressed', String(button.lang === words.code));
    });
  };

  // Called with each switch, after the texts of index.html.
  words.onSwitch = function (then) { words.switched.push(then); };

  const switcher = document.getElementById('languages');
  CODES.forEach(function (code, i) {
    if (i > 0) switcher.append(' / ');
    const button = document.createElement('button');
    button.type = 'button';
    button.lang = code;
    button.textContent = TABLES[code].name;
    button.addEventListener('click', function () {
      store(code);
      if (code === words.code) return;
      words.code = code;
      words.apply();
      words.switched.forEach(function (then) { then(); });
    });
    switcher.append(button);
  });
  words.apply();
  self.studentReportWords = words;
})();
