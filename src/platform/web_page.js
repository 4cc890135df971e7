// The page's side of web_page.h, linked into the program's JavaScript glue:
// each call goes to the page object the run's instance was made with
// (Module.page, from page.js), which owns the terminal, the keys and the
// files of that run alone.
mergeInto(LibraryManager.library, {
  web_page_show: function (bytes, count) {
    Module['page'].show(HEAPU8.slice(bytes, bytes + count));
  },

  // The program sleeps here (ASYNCIFY) until the page has a key press.
  web_page_wait_key: function (buffer, size) {
    return Asyncify.handleSleep(function (wakeUp) {
      Module['page'].waitKey().then(function (press) {
        var taken = press.subarray(0, size);
        HEAPU8.set(taken, buffer);
        wakeUp(taken.length);
      });
    });
  },

  web_page_discard_keys: function () {
    Module['page'].discardKeys();
  },

  web_page_open_file: function (name) {
    return Module['page'].openFile(UTF8ToString(name)) ? 1 : 0;
  },

  web_page_read_file: function (buffer, size) {
    var bytes = Module['page'].readFile(size);
    HEAPU8.set(bytes, buffer);
    return bytes.length;
  },

  web_page_replace_file: function (name, bytes, count) {
    Module['page'].replaceFile(UTF8ToString(name), HEAPU8.slice(bytes, bytes + count));
  },

  web_page_finding_line: function (text, length) {
    Module['page'].findingLine(HEAPU8.slice(text, text + length));
  },

  web_page_message_line: function (text, length) {
    Module['page'].messageLine(HEAPU8.slice(text, text + length));
  },

  web_page_reads_language: function (code, length) {
    return Module['page'].readsLanguage(UTF8ToString(code, length)) ? 1 : 0;
  },

  // The facts, each as one object to the page.
  web_page_roster_file: function (name, length) {
    Module['page'].note({ rosterFile: UTF8ToString(name, length) });
  },
  web_page_finding: function (file, fileLength, line, column, error, kind, charset,
                              charsetLength) {
    Module['page'].note({ finding: {
      file: UTF8ToString(file, fileLength), line: line, column: column,
      severity: error ? 'error' : 'warning', kind: kind,
      charset: UTF8ToString(charset, charsetLength) } });
  },
  web_page_converted: function (from, fromLength, words, wordsLength, target, targetLength,
                                bytes) {
    Module['page'].note({ converted: {
      from: UTF8ToString(from, fromLength), words: UTF8ToString(words, wordsLength),
      target: UTF8ToString(target, targetLength), bytes: bytes } });
  },
  web_page_run_error: function (code, segment, offset, line, length) {
    Module['page'].note({ runError: {
      code: code, segment: segment, offset: offset, line: UTF8ToString(line, length) } });
  },
  web_page_end: function (status, ending) {
    Module['page'].note({ end: { status: status, ending: UTF8ToString(ending) } });
  },

  // The class's table and the form: each to the page object's own call.
  web_page_report_row: function (record, rank, name, nameLength, marks, markCount, average,
                                 averageLength) {
    Module['page'].reportRow({
      record: record, rank: rank, name: UTF8ToString(name, nameLength),
      marks: Array.from(HEAP16.subarray(marks >> 1, (marks >> 1) + markCount)),
      average: UTF8ToString(average, averageLength),
    });
  },

  web_page_report_stop: function (status, why, length) {
    Module['page'].reportStop(status, UTF8ToString(why, length));
  },

  web_page_form_field: function (key, length, room, kind) {
    Module['page'].field(UTF8ToString(key, length), room, kind);
  },

  web_page_form_glyphs: function (glyphs, count) {
    Module['page'].glyphs(HEAPU32.slice(glyphs >> 2, (glyphs >> 2) + count));
  },

  web_page_form_limits: function (students, room) {
    Module['page'].limits(students, room);
  },

  web_page_form_roster: function (bytes, count) {
    Module['page'].roster(HEAPU8.slice(bytes, bytes + count));
  },

  web_page_form_value: function (student, field, bytes, count) {
    Module['page'].value(student, field, HEAPU8.slice(bytes, bytes + count));
  },

  web_page_form_note: function (student, field, error, words, length) {
    Module['page'].fieldNote(student, field, error, UTF8ToString(words, length));
  },
});
