// The page's own words in English: every text it shows of its own, by key,
// the same keys as every other language's table. "{name}" is a fact filled
// in; "{count:roster|rosters}" the form that agrees with the number.
// Texts marked "html" hold markup of the page's own, nothing from a file.
'use strict';

(self.STUDENT_REPORT_WORDS = self.STUDENT_REPORT_WORDS || {}).en = {
  name: 'English',
  plural: function (n) { return n === 1 ? 0 : 1; },
  words: {
    // index.html, by the data-words of each element
    intro: 'html:Four students from <code>{input}</code> (code page 866), their table, ' +
      "their average marks and their ranking, on the program's own 80&times;25 screen. " +
      'Choose a roster or drop it on the page, or run the sample; the file stays in this ' +
      'browser. Choose or drop several (or a folder), and the page runs each to its end ' +
      'and lists the class.',
    looksLike: 'What a roster looks like',
    looksLikeText: 'html:Four lines, one a student, each field in its own columns: the ' +
      'name in 22 characters, the sex (<code>М</code> or <code>Ж</code>), the date of ' +
      'birth, five marks and the entry points. <a href="input-utf8.txt">input-utf8.txt</a> ' +
      'is the sample under a ruler that shows the columns: write a roster in UTF-8 like ' +
      'it, and the page converts it. <a href="mistakes/README.md">mistakes/</a> holds ' +
      'rosters with the usual mistakes and what the program does with each.',
    language: 'Language of the page',
    roster: 'Roster:',
    folder: 'A folder of rosters:',
    sample: 'Run the sample',
    classHeading: 'The class',
    saveClass: 'Save the class as text',
    screenHeading: 'The screen',
    screenKeys: 'While the program waits for its key, any key pressed on the screen ends ' +
      'the run, Tab too. Once the run has ended, Tab moves on.',
    loading: 'Loading the program…',
    messages: 'What the program said on the side',
    showText: 'Show the screen as text',
    hideText: 'Hide the screen as text',
    screenLabel: "The program's screen",
    checkHeading: 'The roster check',
    convertedHeading: 'Converted to code page 866',
    save: 'Save {input} (code page 866)',
    sourceHeading: 'The roster as chosen, before the conversion',
    dropZone: 'Drop rosters or a folder of rosters anywhere on the page',
    // loading and failure
    whereTheyBelong: ' Keep every file of the download together in one folder, and open ' +
      'index.html from there (or reload the page).',
    unzipAgain: ' Unzip the download again (or download it again), and open index.html ' +
      'from its folder.',
    fileXterm: 'xterm.js (the screen)',
    fileGlue: 'student-report.js (the program)',
    fileProgram: "program.js (the program's code and the sample)",
    fileCss: "page.css (the page's layout)",
    and: ' and ',
    notLoaded: 'The page could not load {files}.',
    noXtermCss: "The page could not load xterm.css (the screen's layout).",
    damaged: 'program.js is damaged: its {file} is not as it was made.',
    notCompiled: 'The program in program.js could not be compiled: {error}.',
    unexpected: 'The page met an error it did not expect: {error}. Reload the page.',
    cannotStart: 'The program in program.js could not start: {error}. Close other tabs or ' +
      'windows to free memory, and reload the page.',
    // the run
    rosterNamed: 'Roster: {name}',
    theSample: 'the sample',
    running: 'Running.',
    waiting: 'Waiting for a key: press any key on the screen (Tab too) to end the run.',
    endComplete: 'The run ended with exit status 0: the report is complete.',
    endStopped: 'The run stopped with exit status {status}: the report is not complete.',
    endBrokenOff: 'The run was broken off, exit status {status}: the report is not complete.',
    asChosen: '{name} as chosen',
    theConverted: 'the converted {name}',
    // the check and the conversion
    checking: 'Checking {name}.',
    readAs: ' (read as {input})',
    noFindings: 'No findings in {name}{read}: the program reads it as it should.',
    findings: 'Findings in {name}{read}, each with its line and column:',
    notChecked: 'The check could not read {name}.',
    converting: 'Converting {name}.',
    notConverted: '{name} could not be converted: the lines below say where. The screen ' +
      'shows the report on it as the program reads it, unconverted.',
    converted: 'The screen shows the report on {name} converted from {from} to code page ' +
      '866 ({bytes} {bytes:byte|bytes}), as the program needs it. The check above is the check ' +
      'of the converted roster.',
    // the class
    clean: 'clean',
    errors: '{count} {count:error|errors}',
    warnings: '{count} {count:warning|warnings}',
    waitingForRun: '{name}: waiting for its run',
    entry: '{name}: {check}{converted}; {status}{first}',
    statusCode: 'status {status}',
    statusLine: 'status {line}',
    afterConversion: ' (after its conversion)',
    first: '; first: {name}',
    classEnded: '{count} {count:roster|rosters}: {run} run, {stopped} stop.',
    chooseOne: ' Choose one to see its screen.',
    classRunning: 'Running the class: {count} {count:roster|rosters}, one after another.',
    classRoster: 'Running roster {at} of {count}: {name}.',
    outside: ' The screen shows a roster outside the class; choose one of the class to ' +
      'see its screen.',
    // print and export
    beforeConversion: 'Before the conversion:',
    ended: 'Check: {check}.{converted} {status}',
    endedCode: 'Status: {status}.',
    endedLine: 'Status: {line}',
    convertedToCp866: ' Converted to code page 866.',
    printedWaiting: 'Printed while the program waits for its key, the report on its screen.',
    printedRunning: 'Printed while the run goes on.',
    notRun: '(not run)',
    // picking and dropping
    notRead: '{name} could not be read: {error}',
    folderRefused: 'This browser does not let a page opened as a file read a dropped ' +
      'folder ({names}). Choose the folder with "A folder of rosters" above instead, or ' +
      'drop its files themselves.',
    folderEmpty: 'The folder {names} holds no files.',
    chosenEmpty: 'The folder chosen holds no files.',
    // the roster form, by the program's keys of the fields
    formMake: 'Make a roster',
    formEmpty: 'Clear',
    formSample: 'Fill in the sample',
    formStudent: 'Student {n}',
    formField: '{field}: {n} {n:character|characters}',
    field_full_name: 'name',
    field_sex: 'sex',
    field_school: 'school',
    field_residence: 'residence',
    field_grant: 'scholarship',
    field_birth_date: 'date of birth',
    field_mark: 'mark {n}',
    field_entry_points: 'entry points',
    formLine: 'Written as:',
    formNotInSet: '"{c}" is not in code page 866: write another letter',
    formFull: 'The field holds {n} {n:character|characters} at most',
    formSave: 'Save {input}',
    formRoster: 'the form',
    formTooLarge: 'The file is {bytes} {bytes:byte|bytes}, more than the {room} a roster ' +
      'may have: it is not read into the form',
    // the class as a table
    saveTable: 'Save the class as a table',
    tableFile: 'file',
    tableRecord: 'record',
    tableAverage: 'average',
    tableRank: 'rank',
    tableStatus: 'status',
    tableWhy: 'why',
  },
};
