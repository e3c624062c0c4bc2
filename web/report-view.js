// The Musikfolge panel: the music report of the last computation, as the text file has it.
//
// The worker hands over the report's description (its head as label and value, the columns of
// each table, the counts) and the cells of its tables, table after table, as the UTF-16 code
// units of one text in which each cell ends in U+0000. The panel shows the head, the Musikfolge
// (one line per use), the note on rows left out, the Summen with their total line and, when a
// work catalogue marks files as not music, "Keine Musik". Titles wrap, so they are read whole;
// on a phone every line is a card with the title first (the cells carry their column's name).
// Long tables grow as they are scrolled, so the page never stalls.
'use strict';

function TarvelinReportView(panel) {
  const ROWS_PER_SLICE = 100;

  function element(tag, className, text) {
    const made = document.createElement(tag);
    if (className) made.className = className;
    if (text !== undefined) made.textContent = text;
    return made;
  }

  function head(lines) {
    const list = element('dl', 'report-head');
    for (const [label, value] of lines) {
      const item = element('div');
      item.append(element('dt', '', label.replace(/:$/, '')), element('dd', '', value || '–'));
      list.appendChild(item);
    }
    return list;
  }

  // A table of the report: its columns, then rows of cells read from the cell text.
  function table(id, caption, columns, kinds) {
    const made = element('table', 'report-table');
    made.id = id;
    made.appendChild(element('caption', 'visually-hidden', caption));
    const row = made.createTHead().insertRow();
    columns.forEach((name, column) => {
      const th = element('th', kinds[column], name);
      th.scope = 'col';
      row.appendChild(th);
    });
    made.createTBody();
    return made;
  }

  function fillRow(tr, columns, kinds, cellOf) {
    columns.forEach((name, column) => {
      const td = tr.insertCell();
      td.textContent = cellOf(column);
      td.dataset.label = name;
      td.className = kinds[column];
    });
  }

  // Puts in a table's rows: the first slice at once, each further one when the line after the
  // last shown one scrolls into view, so even a report of a hundred thousand uses costs only what
  // is looked at.
  function fillTable(made, spec, cellText, firstCell) {
    const body = made.tBodies[0];
    const width = spec.columns.length;
    let next = 0;
    const more = document.createElement('tr');
    more.className = 'more';
    const note = more.insertCell();
    note.colSpan = width;
    const observer = new IntersectionObserver((entries) => {
      if (entries.some((entry) => entry.isIntersecting)) putSlice();
    }, { root: panel, rootMargin: '400px' });

    function putSlice() {
      const slice = document.createDocumentFragment();
      const end = Math.min(spec.rows, next + ROWS_PER_SLICE);
      for (; next < end; ++next) {
        const tr = document.createElement('tr');
        const base = firstCell + next * width;
        fillRow(tr, spec.columns, spec.kinds, (column) => cellText(base + column));
        slice.appendChild(tr);
      }
      more.remove();
      body.appendChild(slice);
      if (next < spec.rows) {
        note.textContent = `… ${(spec.rows - next).toLocaleString('de-DE')} weitere Zeilen`;
        body.appendChild(more);
      } else {
        observer.disconnect();
      }
    }

    putSlice();
    if (next < spec.rows) observer.observe(more);
  }

  function section(title, count) {
    const heading = element('h2', '', title);
    if (count !== undefined) heading.appendChild(element('span', 'heading-count', count));
    return heading;
  }

  // Shows a report: {description, cells, starts} from the worker.
  function show(report) {
    const description = report.description;
    const units = new Uint16Array(report.cells);
    const starts = new Uint32Array(report.starts);
    const decoder = new TextDecoder('utf-16le');
    const cellText = (cell) => decoder.decode(units.subarray(starts[cell], starts[cell + 1] - 1));

    const parts = [head(description.head)];
    if ('reason' in description) {
      parts.push(element('p', 'report-reason', description.reason));
      panel.replaceChildren(...parts);
      return;
    }
    const tables = [];
    function add(id, title, count, spec) {
      const made = table(id, title, spec.columns, spec.kinds);
      parts.push(section(title, count), made);
      tables.push([made, spec]);
      return made;
    }
    add('UseTable', 'Musikfolge', `${description.uses} Einsätze`, description.useTable);
    if (description.useTable.rows === 0) {
      parts.push(element('p', 'report-hint', 'Keine Musik in dieser Liste.'));
    }
    if (description.skipped) parts.push(element('p', 'report-note', description.skipped));
    const totals = add('TotalTable', 'Summen', `${description.works} Werke`,
                       description.totalTable);
    fillRow(totals.createTFoot().insertRow(), description.totalTable.columns,
            description.totalTable.kinds, (column) => description.totalLine[column]);
    const nonMusic = description.nonMusicTable;
    if (nonMusic.rows > 0) {
      add('NonMusicTable', TarvelinTexts.kNonMusicCaption, `${nonMusic.rows} Dateien`, nonMusic);
    }
    panel.replaceChildren(...parts);
    panel.scrollTop = 0;
    let firstCell = 0;
    for (const [made, spec] of tables) {
      fillTable(made, spec, cellText, firstCell);
      firstCell += spec.rows * spec.columns.length;
    }
  }

  // Instead of a report: why there is none (a failed computation).
  function showFailure(message) {
    panel.replaceChildren(element('p', 'report-reason', `Keine Musikfolge: ${message}`));
  }

  // Before the first computation: what to do next.
  function showHint(text) {
    panel.replaceChildren(element('p', 'report-hint', text));
  }

  return { show, showFailure, showHint };
}
