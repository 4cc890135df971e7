// The words of the roster form and of the class's table, each in English
// and in Russian, keyed by what it says. The page speaks English for now:
// word(key, values) gives the first, with each {name} in it filled, and
// {characters} in the form {n} takes.
'use strict';

(function (page) {
  if (page.failed) return;
  const WORDS = {
    make: ['Make a roster', 'Составить список'],
    empty: ['Empty', 'Пустой'],
    template: ['The sample', 'Образец'],
    student: ['Student {n}', 'Студент {n}'],
    field: ['{field}: {n} {characters}', '{field}: {n} {characters}'],
    characters: [['character', 'characters'], ['знак', 'знака', 'знаков']],
    full_name: ['name', 'ФИО'],
    sex: ['sex', 'пол'],
    school: ['school', 'школа'],
    residence: ['residence', 'проживание'],
    grant: ['scholarship', 'стипендия'],
    birth_date: ['date of birth', 'дата рождения'],
    mark: ['mark {n}', 'оценка {n}'],
    entry_points: ['entry points', 'баллы'],
    line: ['Written as:', 'Запишется так:'],
    notInSet: ['«{c}» is not in code page 866', '«{c}» нет в кодовой странице 866'],
    full: ['{n} {characters} at most', 'не больше {n} {characters}'],
    save: ['Save input.txt', 'Сохранить input.txt'],
    formRoster: ['the form', 'форма'],
    saveTable: ['Save the class as a table', 'Сохранить класс таблицей'],
    heads: [['file', 'record', 'average', 'rank', 'status', 'why'],
            ['файл', 'запись', 'средний балл', 'место', 'статус', 'почему']],
  };

  function plural(forms, n) {
    if (forms.length === 2) return forms[n === 1 ? 0 : 1];
    if (n % 10 === 1 && n % 100 !== 11) return forms[0];
    return n % 10 >= 2 && n % 10 <= 4 && (n % 100 < 12 || n % 100 > 14) ? forms[1] : forms[2];
  }

  page.word = function (key, values) {
    const said = WORDS[key][0];
    const n = values && values.n;
    return typeof said !== 'string' ? said : said.replace(/\{(\w+)\}/g, function (whole, name) {
      if (name === 'characters') return plural(WORDS.characters[0], n);
      return values[name] === undefined ? whole : values[name];
    });
  };
})(self.studentReportPage);
