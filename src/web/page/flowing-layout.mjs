// The flowing layout: the window's controls in the order the window reads, for screens too small
// for the window at its own size and for text settings that make its text larger than its boxes
// hold. Generated from the same description and the same reading order as the window's own
// layout; only the arrangement differs. Two arrangements: one column (phones upright), and two
// halves with each row on one line (phones on their side, large text on a wide screen). Its text
// is in the system's own face; the window's faces are fetched only where the window shows.
//
// Its rules apply under the media query `flowingMedia` and, where page.js measures that the text
// does not fit the window, under the class `flowing` on the root.

const minText = 'max(16px, 1rem)';
// The window's controls and the panel's, which stand among them.
const kids = ':is(#Form1, #MorePanel) >';
const target = '48px';
// The system's own interface face, as a phone's apps have it: the window's faces are the
// window's, and a phone that starts here never fetches them.
const systemFace = 'system-ui, -apple-system, "Segoe UI", Roboto, "Noto Sans", sans-serif';

// Which part of the page each control is: the rows are [prompt, box, unit] groups.
export function arrange(rows) {
    const single = rows.filter((row) => row.length === 1).map(([c]) => c);
    const picture = single.filter((c) => c.kind === 'shape' || c.kind === 'line');
    const pictureTop = Math.min(...picture.map((c) => top(c)));
    const labels = single.filter((c) => c.kind === 'label');
    return {
        headings: labels.filter((c) => !c.clickable && top(c) < pictureTop),
        inputs: rows.filter((row) => row.length === 3 && !row[1].readOnly),
        buttons: single.filter((c) => c.kind === 'button'),
        results: rows.filter((row) => row.length === 3 && row[1].readOnly),
        picture,
        captions: labels.filter((c) => !c.clickable && top(c) >= pictureTop),
        clickables: labels.filter((c) => c.clickable),
    };
}

const left = (c) => (c.kind === 'line' ? Math.min(c.fromPx[0], c.toPx[0]) : c.px[0]);
const top = (c) => (c.kind === 'line' ? Math.min(c.fromPx[1], c.toPx[1]) : c.px[1]);
const right = (c) => (c.kind === 'line' ? Math.max(c.fromPx[0], c.toPx[0]) + 1 : c.px[0] + c.px[2]);

// A box as wide as two of the panel's boxes holds words (a colour code), not a number: it takes
// a line of its own, and its text may wrap there.
export const holdsWords = (panel, box) =>
    box.px[2] > 2 * Math.min(...panel.filter((o) => o.kind === 'textbox').map((o) => o.px[2]));

// The panel's lines from its description, top to bottom: each prompt on a line of its own and
// its boxes on the next, an output under its column's heading and its unit beside it (or, for
// a column's output, on a line of units under it); the headings, the message and the drawn
// resistor each a line. Each line is a list of [control, column] with columns of a two-column
// grid. The vertical line is the window's edge and has no place here.
export function panelLines(panel) {
    const named = (prompt) => panel.filter((c) => c.labelledBy === prompt.name);
    const prompts = panel.filter((c) => c.kind === 'label' && named(c).length > 0);
    const headings = [...new Set(panel.map((c) => c.alsoLabelledBy).filter(Boolean))].map((n) => panel.find((c) => c.name === n));
    const headingColumn = (c) => headings.findIndex((h) => h.name === c.alsoLabelledBy) + 1;
    const units = new Set(panel.map((c) => c.describedBy).filter(Boolean));
    const picture = panel.filter((c) => c.kind === 'shape');
    const message = panel.filter((c) => c.kind === 'label' && !prompts.includes(c) && !headings.includes(c) && !units.has(c.name));
    const byName = (name) => panel.find((c) => c.name === name);
    const groups = [];
    for (const prompt of prompts) {
        const boxes = named(prompt).sort((a, b) => a.px[0] - b.px[0]);
        const lines = [[[prompt, '1 / -1']]];
        if (boxes.some((b) => b.alsoLabelledBy)) {
            lines.push(boxes.map((b) => [b, `${headingColumn(b)}`]));
            const unitLine = boxes.filter((b) => b.describedBy).map((b) => [byName(b.describedBy), `${headingColumn(b)}`]);
            if (unitLine.length) lines.push(unitLine);
        } else {
            for (const b of boxes) {
                const wide = holdsWords(panel, b);
                lines.push(b.describedBy ? [[b, '1'], [byName(b.describedBy), '2']] : [[b, wide ? '1 / -1' : '1']]);
            }
        }
        groups.push({ top: Math.min(prompt.px[1], ...boxes.map((b) => b.px[1])), lines });
    }
    groups.push({ top: Math.min(...headings.map((h) => h.px[1])), lines: [headings.map((h, i) => [h, `${i + 1}`])] });
    for (const c of message) groups.push({ top: c.px[1], lines: [[[c, '1 / -1']]] });
    // After the boxes beside which it stands.
    groups.push({ top: Math.min(...picture.map((c) => c.px[1])) + 0.5, lines: [picture.map((c) => [c, '1 / -1'])] });
    return groups.sort((a, b) => a.top - b.top).flatMap((g) => g.lines);
}

// Grid places: name -> [row, column] as CSS grid lines, for one column (2 tracks: box, unit)
// and for two halves (6 tracks: prompt, box and unit twice).
function places(parts) {
    const one = new Map();
    const two = new Map();
    let row = 1;
    for (const c of parts.headings) {
        one.set(c.name, [row, '1 / -1']);
        two.set(c.name, [row++, '1 / -1']);
    }
    const firstRow = row;
    let r = row;
    const rowOfThree = (map, [prompt, box, unit], at, half) => {
        map.set(prompt.name, [at, `${half * 3 + 1}`]);
        map.set(box.name, [at, `${half * 3 + 2}`]);
        map.set(unit.name, [at, `${half * 3 + 3}`]);
    };
    for (const [prompt, box, unit] of [...parts.inputs, ...parts.buttons.map((b) => [b]), ...parts.results]) {
        if (box) {
            one.set(prompt.name, [r++, '1 / -1']);
            one.set(box.name, [r, '1']);
            one.set(unit.name, [r++, '2']);
        } else one.set(prompt.name, [r++, '1 / -1']);
    }
    parts.inputs.forEach((group, i) => rowOfThree(two, group, firstRow + i, 0));
    parts.buttons.forEach((b, i) => two.set(b.name, [firstRow + parts.inputs.length + i, '1 / 4']));
    parts.results.forEach((group, i) => rowOfThree(two, group, firstRow + i, 1));
    let next = firstRow + Math.max(parts.inputs.length + parts.buttons.length, parts.results.length);
    for (const c of [...parts.picture, ...parts.captions]) {
        one.set(c.name, [r, '1 / -1']);
        two.set(c.name, [next, '1 / 4']);
    }
    r++;
    next++;
    parts.clickables.forEach((c, i) => {
        one.set(c.name, [r++, '1 / -1']);
        two.set(c.name, [next + (i >> 1), i % 2 ? '4 / 7' : '1 / 4']);
    });
    // The panel below the credit.
    return { one, two, panelRow: [r, next + ((parts.clickables.length + 1) >> 1)] };
}

// The rules of the flowing layout as [selector, declarations] pairs, for one column and the
// additions for two halves.
export function flowingRules(window, rows) {
    const parts = arrange(rows);
    const { one, two, panelRow } = places(parts);
    const lines = panelLines(window.panel);
    const panelPicture = window.panel.filter((c) => c.kind === 'shape');
    const pictureLeft = Math.min(...panelPicture.map(left));
    const pictureTop = Math.min(...panelPicture.map(top));
    const pictureWidth = Math.max(...panelPicture.map(right)) - pictureLeft;
    // The picture and its captions keep the window's proportions, scaled to the width they
    // have: --u is then one window pixel at that scale (the container is the window's box).
    const drawn = [...parts.picture, ...parts.captions];
    const prompts = [...parts.inputs, ...parts.results].map(([prompt]) => prompt);
    const regionLeft = Math.min(...drawn.map(left));
    const regionTop = Math.min(...drawn.map(top));
    const regionWidth = Math.max(...parts.picture.map(right)) - regionLeft;
    const fontSize = (c) => {
        const px = c.font ? c.font.pointSize : window.defaultFont.pointSize;
        // The window's sizes relative to its own text, from at least 16 px.
        const ratio = px / window.defaultFont.pointSize;
        return ratio > 1 ? `calc(${Math.min(ratio, 1.4).toFixed(3)} * ${minText})` : minText;
    };
    const singleColumn = [
        [':root', '--u: 1px; --refused: var(--refused-flowing);'],
        ['body', 'background: var(--window);'],
        ['#Form1', [
            'display: grid; grid-template-columns: minmax(0, 1fr) minmax(0, auto); align-items: center;',
            'gap: 8px 16px; width: auto; height: auto; max-width: 60em; margin: 0 auto; padding: 16px;',
            'box-sizing: border-box; overflow: visible; box-shadow: none; container-type: inline-size;',
            `font-family: ${systemFace}; font-size: ${minText}; line-height: 1.25;`,
        ].join(' ')],
        // Each text's line height from its own size, not the window's lines in pixels.
        [`${kids} *`, 'position: relative; left: auto; top: auto; line-height: inherit;'],
        [`${kids} .label`, 'white-space: normal; overflow: visible; overflow-wrap: anywhere;'],
        [`${kids} :is(.textbox, .choice)`, `height: auto; min-height: ${target}; padding: 4px 8px; width: 100%; min-width: ${target};`],
        [`${kids} textarea`, 'white-space: pre-wrap; overflow-wrap: anywhere;'],
        // The panel: a grid of two columns of its own, across the page below the credit.
        ['#MorePanel:not([hidden])', [
            `display: grid; grid-row: ${panelRow[0]}; grid-column: 1 / -1; grid-template-columns: repeat(2, minmax(0, 1fr));`,
            'align-items: center; gap: 8px 16px; width: auto; height: auto;',
        ].join(' ')],
        ['#MoreLine', 'display: none;'],
        ['#Form1 > .button', `height: auto; min-height: ${target}; padding: 4px 16px; width: 100%;`],
        ['#Form1 > button.label', `min-height: ${target}; min-width: ${target}; align-items: center; justify-self: start; --past-right: 0; --past-bottom: 0;`],
        // Within the narrowest screen, its OK too: the window's minimum width yields to the screen's.
        ['#Message', [
            `font-family: ${systemFace}; font-size: ${minText}; line-height: 1.25;`,
            'box-sizing: border-box; min-width: min(200px, 100% - 16px); max-width: calc(100% - 16px);',
            'max-height: calc(100dvh - 32px); overflow: auto; overflow-wrap: anywhere;',
        ].join(' ')],
        ['#MessageOk', `min-height: ${target}; min-width: 6em; height: auto;`],
        ['.line line', 'shape-rendering: geometricPrecision;'],
    ];
    // The panel's controls stand in the order of its lines (build-page.mjs), so the grid places
    // them itself: across the panel, or in the column their class names; the resistor's parts
    // share the last line.
    singleColumn.push(
        ['#MorePanel > :not(.shape)', `grid-column: 1 / -1; width: auto; height: auto; font-size: ${minText};`],
        ['#MorePanel > .column-1', 'grid-column: 1;'],
        ['#MorePanel > .column-2', 'grid-column: 2;'],
        ['#MorePanel > .shape', [
            `grid-row: ${lines.length}; grid-column: 1 / -1; align-self: start; justify-self: start;`,
            `--u: calc(min(100cqi, 200px) / ${pictureWidth});`,
        ].join(' ')],
    );
    for (const c of panelPicture)
        singleColumn.push([`#${c.name}`, `margin: calc(${top(c) - pictureTop} * var(--u)) 0 0 calc(${left(c) - pictureLeft} * var(--u));`]);
    for (const c of window.controls) {
        const [row, column] = one.get(c.name);
        const declarations = [`grid-row: ${row}; grid-column: ${column};`];
        if (drawn.includes(c)) {
            declarations.push(
                `--u: calc(100cqi / ${regionWidth}); align-self: start; justify-self: start;`,
                `margin: calc(${top(c) - regionTop} * var(--u)) 0 0 calc(${left(c) - regionLeft} * var(--u));`,
            );
            if (c.kind === 'label') {
                // Up to the next caption, or to the picture's end; its text may wrap, never run on.
                const after = parts.captions.map(left).filter((x) => x > left(c));
                const room = (after.length ? Math.min(...after) : regionLeft + regionWidth) - left(c);
                declarations.push(`max-width: calc(${room} * var(--u) - 8px); font-size: ${fontSize(c)};`);
            }
        } else {
            declarations.push(`width: auto; height: auto; font-size: ${fontSize(c)};`);
            if (c.kind === 'textbox' || c.kind === 'button') declarations.push('width: 100%; height: auto;');
            // Nearer its own box than the row above, and the rows take less height: the four
            // results fit above a keyboard in a wide system face too.
            if (prompts.includes(c)) declarations.push('margin-bottom: -4px;');
        }
        singleColumn.push([`#${c.name}`, declarations.join(' ')]);
    }
    // The boxes hold the results' few digits; the prompts get the rest, so that in a wide
    // system face too they take at most three lines and Bereken stays in view on its side.
    const twoHalves = [
        ['#Form1', 'column-gap: 12px; grid-template-columns: repeat(2, minmax(0, 1fr) minmax(0, 6em) minmax(0, 5em));'],
        ['#MorePanel:not([hidden])', `grid-row: ${panelRow[1]}; max-width: 40em;`],
    ];
    for (const c of window.controls) {
        const [row, column] = two.get(c.name);
        const declarations = [`grid-row: ${row}; grid-column: ${column};`];
        if (prompts.includes(c)) declarations.push('margin-bottom: 0;');
        // Half the window's width less the gap between the halves.
        if (drawn.includes(c)) declarations.push(`--u: min(3px, calc((50cqi - 8px) / ${regionWidth}));`);
        twoHalves.push([`#${c.name}`, declarations.join(' ')]);
    }
    return { singleColumn, twoHalves };
}

// The panel in one column, in the order of its lines.
const narrowMedia = '(max-width: 319.98px)';
function narrowRules(window) {
    const placed = panelLines(window.panel).flat().filter(([c]) => c.kind !== 'shape');
    return [
        ['#MorePanel > :not(.shape)', 'grid-column: 1 / -1;'],
        ['#MorePanel > .shape', `grid-row: ${placed.length + 1};`],
    ];
}

// The panel's controls in the order of its lines, then those that have no place there; and the
// column each one takes, where it takes one of the two.
export function panelOrder(panel) {
    const placed = panelLines(panel).flat();
    const order = [...placed.map(([c]) => c), ...panel.filter((c) => !placed.some(([p]) => p === c))];
    const columns = new Map(placed.filter(([, column]) => column === '1' || column === '2').map(([c, column]) => [c.name, column]));
    return { order, columns };
}

// Where the window at its own size with its 8 px margins does not fit, and on touch screens;
// and where it does (what the window's faces are fetched for).
function media(window) {
    const [width, height] = window.px;
    const flowing = [`(max-width: ${width + 16 - 0.02}px)`, `(max-height: ${height + 16 - 0.02}px)`, '(pointer: coarse)'];
    return { flowingMedia: flowing.join(', '), windowMedia: `not (${flowing.join(' or ')})` };
}
export const windowMedia = (window) => media(window).windowMedia;

// The rules as CSS text, under the media query and under the root's class.
export function flowingCss(window, rows) {
    const { flowingMedia } = media(window);
    const twoHalvesMedia = '(min-width: 45em)';
    const { singleColumn, twoHalves } = flowingRules(window, rows);
    const scoped = (rules, scope) =>
        rules.map(([selector, body]) => `${selector === ':root' ? scope : `${scope} ${selector}`} { ${body} }`).join('\n');
    return [
        `@media ${flowingMedia} {\n${scoped(singleColumn, ':root')}\n}`,
        `@media ${twoHalvesMedia} { @media ${flowingMedia} {\n${scoped(twoHalves, ':root')}\n} }`,
        scoped(singleColumn, ':root.flowing'),
        `@media ${twoHalvesMedia} {\n${scoped(twoHalves, ':root.flowing')}\n}`,
        // Too narrow for two columns of boxes: each control on a line of its own.
        `@media ${narrowMedia} { @media ${flowingMedia} {\n${scoped(narrowRules(window), ':root')}\n} }`,
        `@media ${narrowMedia} {\n${scoped(narrowRules(window), ':root.flowing')}\n}`,
    ].join('\n');
}
