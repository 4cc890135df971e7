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
});
