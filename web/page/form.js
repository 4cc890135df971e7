// The roster form: four students, an input a field, in the order of the
// line, so that nobody counts a column. The program itself says which
// fields there are and how many characters each holds, lays the values out
// as input.txt, and reads a roster back into the fields (web_page.h's
// exports, on an instance of its own); the page only holds each field to
// its room and to the letters code page 866 has, shows the line under its
// columns, and runs the report on it as it changes.
'use strict';

(function (page) {
  if (page.failed) return;
  const say = page.say;
  // The texts of the form's own, each worded again in another language.
  const worded = [];
  function wording(element, words) {
    worded.push([element, words]);
    element.textContent = words();
    return element;
  }
  const fields = [];
  const byteOf = new Map();
  let glyphOf = [];
  let inputs = [];  // a student's inputs a row, in the order of the line
  let roster = new Uint8Array(0);
  let instance = null;
  // As the program tells them: how many students, and the largest roster
  // its reader takes (a larger file is kept from the call, which would
  // copy it whole onto the instance's stack).
  let students = 0;
  let rosterRoom = 0;
  // Whether a value the program refused stands: the roster then lacks
  // that student, and is neither run nor saved.
  let refused = false;

  function make(tag, attributes, text) {
    const element = Object.assign(document.createElement(tag), attributes);
    if (text !== undefined) element.textContent = text;
    return element;
  }
  function each(act) { inputs.forEach(function (row) { row.forEach(act); }); }
  function text(bytes) { return Array.from(bytes, function (b) { return glyphOf[b]; }).join(''); }

  // The words on a field, tied to it for a screen reader; none clears them.
  function tell(input, words, error) {
    input.nextSibling.textContent = words || '';
    input.setAttribute('aria-invalid', String(Boolean(words) && error !== false));
  }

  const pane = make('section', { id: 'roster-maker', hidden: true });
  const notes = make('ul', { id: 'roster-notes' });
  const line = make('pre', { id: 'roster-line', lang: 'ru' });

  // What the program answers, to the form: its words in the page's
  // language, and no facts of a run, there being none.
  const answers = {
    readsLanguage: function (code) { return code === page.words.code; },
    note: function () {},
    limits: function (count, room) {
      students = count;
      rosterRoom = room;
    },
    field: function (key, room, kind) { fields.push({ key: key, room: room, kind: kind }); },
    // The controls, DEL and the no-break space are no letters to type.
    glyphs: function (table) {
      glyphOf = Array.from(table, function (code) { return String.fromCodePoint(code); });
      glyphOf.forEach(function (glyph, b) { if (b >= 32 && b !== 127 && b !== 255) byteOf.set(glyph, b); });
    },
    roster: function (bytes) { roster = bytes; },
    value: function (student, field, bytes) { inputs[student][field].value = text(bytes); },
    fieldNote: function (student, field, error, words) {
      const input = inputs[student] && inputs[student][field];
      if (error) refused = true;
      // The reader's finding first, then why the value cannot go in.
      if (input) tell(input, (input.nextSibling.textContent + ' ' + words).trim(), error);
      else page.check.addLine(notes, words, error ? 'error' : 'warning');
    },
  };

  function build() {
    for (let student = 0; student < students; ++student) {
      const set = make('fieldset');
      set.append(wording(make('legend'), function () {
        return say('formStudent', { n: student + 1 });
      }));
      let marks = 0;
      inputs.push(fields.map(function (field, index) {
        const id = 'form-' + student + '-' + index;
        const input = make('input', { id: id, maxLength: field.room, size: field.room + 1,
                                      spellcheck: false, autocomplete: 'off', lang: 'ru' });
        if (field.kind === 2) input.inputMode = 'numeric';
        input.setAttribute('aria-describedby', id + '-note');
        const note = make('span', { id: id + '-note', className: 'note' });
        // Said when it changes: why a key was refused, too.
        note.setAttribute('aria-live', 'polite');
        const mark = field.kind === 2 ? ++marks : 0;
        const cell = make('span', { className: 'form-field' });
        cell.append(wording(make('label', { htmlFor: id }), function () {
          return say('formField', { field: say('field_' + field.key, { n: mark }), n: field.room });
        }),
                    input, note);
        set.append(cell);
        return input;
      }));
      pane.insertBefore(set, line);
    }
  }

  // The values as the program takes them: code page 866, each ended by a
  // NUL.
  function values() {
    const bytes = [];
    each(function (input) {
      for (const c of input.value) bytes.push(byteOf.get(c) || 63);
      bytes.push(0);
    });
    return new Uint8Array(bytes);
  }

  let pending = 0;
  // The line of the values as they stand, under a ruler of its columns,
  // and the report on it once the typing pauses.
  function layOut() {
    const bytes = values();
    refused = false;
    instance.ccall('web_form_lay_out', null, ['array', 'number'], [bytes, bytes.length]);
    const lines = text(roster).split(glyphOf[13] + glyphOf[10]);
    let tens = '';
    for (let ten = 1; ten <= 7; ++ten) tens += '         ' + ten;
    line.textContent = say('formLine') + '\n' + tens + '\n' + '1234567890'.repeat(7) + '\n' +
                       lines.join('\n');
    clearTimeout(pending);
    // Only a whole roster is saved or run: one a refused value or an empty
    // student between others leaves out a student of.
    save.disabled = refused || roster.length === 0;
    if (save.disabled) return;
    pending = setTimeout(function () {
      page.class.setAside();
      page.run.start(roster, say('formRoster'), true);
    }, 150);
  }

  function clear() {
    each(function (input) { tell(input); });
    notes.replaceChildren();
  }

  // The fields from a roster in any set the program converts, read by its
  // reader, each finding at its field.
  async function fill(bytes) {
    const read = bytes && await page.run.converted(bytes);
    each(function (input) { input.value = ''; });
    clear();
    if (read && read.length > rosterRoom) {
      page.check.addLine(notes, say('formTooLarge', { bytes: read.length, room: rosterRoom }),
                         'error');
    } else if (read) {
      instance.ccall('web_form_read', null, ['array', 'number'], [read, read.length]);
    }
    layOut();
  }

  pane.addEventListener('beforeinput', function (event) {
    const input = event.target;
    const typed = event.data;
    if (typeof typed !== 'string') return;
    const lacking = Array.from(typed).find(function (c) { return !byteOf.has(c); });
    const room = input.maxLength;
    if (lacking !== undefined) tell(input, say('formNotInSet', { c: lacking }));
    else if (input.value.length - input.selectionEnd + input.selectionStart + typed.length > room) {
      tell(input, say('formFull', { n: room }));
    } else return;
    event.preventDefault();
  });
  pane.addEventListener('input', function () {
    clear();
    layOut();
  });

  const save = make('button', { type: 'button', id: 'save-roster' });
  save.dataset.words = 'formSave';
  save.addEventListener('click', function () {
    page.print.download(roster, page.rosterFile, '');
  });

  const empty = make('button', { type: 'button' });
  empty.dataset.words = 'formEmpty';
  const template = make('button', { type: 'button' });
  template.dataset.words = 'formSample';
  empty.addEventListener('click', function () { fill(null); });
  template.addEventListener('click', function () { fill(page.sample); });

  const opener = make('button', { type: 'button', id: 'make-roster' });
  opener.dataset.words = 'formMake';
  opener.setAttribute('aria-expanded', 'false');
  opener.setAttribute('aria-controls', pane.id);
  opener.addEventListener('click', async function () {
    const open = pane.hidden;
    if (open && instance === null) {
      instance = await page.run.instance(answers);
      instance.ccall('web_form_describe', null, [], []);
      build();
      await fill(null);
    }
    pane.hidden = !open;
    opener.setAttribute('aria-expanded', String(open));
    if (open) inputs[0][0].focus();
  });

  // A roster chosen or dropped while the form is open fills it (pick.js).
  const openers = make('p');
  openers.append(empty, ' ', template);
  pane.dataset.wordsLabel = 'formMake';
  pane.append(openers, line, notes, save);
  page.element('sample').before(opener, ' ');
  page.element('roster-form').after(pane);
  page.words.apply();
  // The program's notes come again in the new language, from an instance
  // that reads it from the start.
  page.words.onSwitch(async function () {
    worded.forEach(function (pair) { pair[0].textContent = pair[1](); });
    if (instance === null) return;
    instance = await page.run.instance(answers);
    clear();
    layOut();
  });

  page.form = {
    // Whether the form is open: a roster dropped then fills it.
    open: function () { return !pane.hidden && instance !== null; },
    fill: fill,
  };
})(self.studentReportPage);
