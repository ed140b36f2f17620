// The web page as a person uses it: the cases every engine runs (cases.test.mjs), each a name and
// what to do with the page (driver.mjs) under one language.
import assert from 'node:assert/strict';

const localised = (text, { separator }) => text.replaceAll(',', separator);

const colours = {
    black: '#000000', brown: '#804000', red: '#FF0000', orange: '#FF8000', yellow: '#FFFF00',
    green: '#00C000', blue: '#0000FF', white: '#FFFFFF', gold: '#EAB62B', silver: '#BBBBBB',
    outOfRange: '#C8FDBB', body: '#F7D784', wire: '#808080',
};
const inputs = ['Text1', 'Text2', 'Text3'];
const results = ['Text4', 'Text5', 'Text6', 'Text7'];
const rows = [['Label6', 'Text1', 'Label9'], ['Label7', 'Text2', 'Label10'], ['Label8', 'Text3', 'Label11']];
const refusedMessage = 'Dit kan niet! Verander de waardes!';
const creditMessage = 'Als je je LEDjes sloopt, dan is het je eigen schuld!';

async function typeAll(page, texts, locale) {
    for (let i = 0; i < 3; ++i) await page.type(inputs[i], localised(texts[i], locale));
}

// The message box's title, text and buttons, or null when none is open.
const messageShown = (page) =>
    page.evaluate(() => {
        const dialog = document.getElementById('Message');
        if (!dialog.open) return null;
        return {
            title: document.getElementById('MessageTitle').textContent,
            text: document.getElementById('MessageText').textContent,
            buttons: dialog.querySelectorAll('button').length,
            modal: dialog.matches(':modal'),
        };
    });

const coveredByMessage = (page, id) =>
    page.evaluate((id) => {
        const r = document.getElementById(id).getBoundingClientRect();
        const m = document.getElementById('Message').getBoundingClientRect();
        const [x, y] = [r.x + r.width / 2, r.y + r.height / 2];
        return x >= m.left && x <= m.right && y >= m.top && y <= m.bottom;
    }, id);

async function closeMessage(page) {
    await page.click('MessageOk');
    assert.equal(await messageShown(page), null);
}

const currentResults = (page) => Promise.all(results.map((id) => page.value(id)));

// Inside a shape, clear of its border and of a stripe in its middle.
async function insidePoint(page, id) {
    const box = await page.box(id);
    return [Math.floor(box.x + Math.max(2, box.width / 4)), Math.floor(box.y + box.height / 2)];
}

// The picture in view first: on a phone it may lie below the screen's edge.
async function ringsPainted(page, ids) {
    await page.evaluate((id) => document.getElementById(id).scrollIntoView({ block: 'nearest' }), ids[0]);
    return page.paintedColours(await Promise.all(ids.map((id) => insidePoint(page, id))));
}

const colourOf = (page, id) => page.evaluate((id) => getComputedStyle(document.getElementById(id)).color, id);

const initialTexts = {
    Label1: 'E12 voorschakel weerstand calculator',
    Label12: 'Voor LEDs en andere stroomgestuurde componenten',
    Label6: 'Geef de gewenste LEDstroom:', Text1: '20', Label9: 'mA',
    Label7: 'Geef de werkspanning van de LED:', Text2: '2,1', Label10: 'Volt',
    Label8: 'Geef de spanning van de voeding:', Text3: '12', Label11: 'Volt',
    Command1: 'Bereken',
    Label14: 'De exacte weerstand moet zijn:', Text4: '495', Label13: 'Ohm',
    Label16: 'De naar boven afgeronde E12 waarde is:', Text5: '560', Label15: 'Ohm',
    Label18: 'De stroom bij die E12 weerstand bedraagt:', Text6: '17,7', Label17: 'mA',
    Label20: 'Het gedissipeerd vermogen door weerstand:', Text7: '175', Label21: 'mW',
    Label19: 'Korvanti maakt het',
    Label2: 'Ring 1', Label3: 'Ring 2', Label4: 'Ring 3', Label5: '5% (tolerantie)',
};

// As on the desktop (pixels at 15 twips each); own-size labels only by their top-left corner.
const initialGeometry = {
    Label1: [10, 8], Label12: [16, 32], Text1: [184, 64, 49, 25], Label9: [240, 72, 33, 17],
    Label6: [8, 72, 169, 25], Command1: [272, 112, 89, 25], Text4: [224, 144, 65, 25],
    Label19: [280, 312, 97, 41], More: [280, 272], Label5: [168, 328], Shape1: [64, 272, 81, 25],
    Shape2: [72, 272, 9, 25], Shape5: [128, 272, 9, 25], Shape6: [144, 280, 41, 9],
    Shape9: [133, 273, 3, 24], Line1: [32, 296, 41, 25], Line4: [136, 296, 41, 25],
};

const calculations = [
    { name: 'initial values', typed: ['20', '2,1', '12'], inputs: ['20', '2,1', '12'],
      results: ['495', '560', '17,67', '174,93'], unit: 'Ohm', rings: ['green', 'blue', 'brown'], stripe: null },
    { name: 'kilo ohm', typed: ['2', '2', '12'], inputs: ['2', '2', '12'],
      results: ['5', '5,6', '1,78', '17,8'], unit: 'Kilo Ohm', rings: ['green', 'blue', 'red'], stripe: null },
    { name: 'gold multiplier', typed: ['20', '2', '2,02'], inputs: ['20', '2', '2,02'],
      results: ['1', '1,2', '16,66', '0,33'], unit: 'Ohm', rings: ['brown', 'red', 'gold'], stripe: 'yellow' },
    { name: 'out of range multiplier', typed: ['50', '2', '2,001'], inputs: ['50', '2', '2,001'],
      results: ['0,01', '0,012', '83,33', '0,08'], unit: 'Ohm', rings: ['brown', 'red', 'outOfRange'], stripe: null },
    { name: 'rounded down', typed: ['20,0009', '2,1', '12'], inputs: ['20', '2,1', '12'],
      results: ['495', '560', '17,67', '174,93'], unit: 'Ohm', rings: ['green', 'blue', 'brown'], stripe: null },
];

const refusals = [
    { name: 'zero current', typed: ['0,0004', '2,1', '12'], inputs: ['0', '2,1', '12'], red: [true, false, false] },
    { name: 'led equals supply', typed: ['20', '12', '12'], inputs: ['20', '12', '12'], red: [false, true, true] },
    { name: 'not a number', typed: ['twintig', '2,1', '12'], inputs: ['twintig', '2,1', '12'], red: [true, false, false] },
    { name: 'empty', typed: ['20', '', '12'], inputs: ['20', '', '12'], red: [false, true, false] },
    { name: 'overflow', typed: ['1', '2', '1E+304'], inputs: ['1', '2', '1E+304'], red: [true, true, true] },
    { name: 'too small a resistance', typed: ['100', '2', '2,001'], inputs: ['100', '2', '2,001'],
      red: [false, false, false], message: 'Fout opgetreden, te kleine weerstand' },
];

// Clicks made while the module is still on its way: the window takes no input until the first
// has run, on the boxes as they were when it was clicked, and no message opens in between.
const heldClicks = [
    { name: 'a refusal, then a corrected box and the credit caption', boxes: ['20', '12', '12'],
      then: async (page) => {
          await page.type('Text2', '2');
          await page.click('Label19');
          await page.click('Command1');
      },
      inputs: ['20', '12', '12'], message: refusedMessage, red: [false, true, true], results: ['495', '560', '17,7', '175'] },
    { name: 'a calculation, then the credit caption', boxes: ['2', '2', '12'],
      then: async (page) => {
          await page.click('Label19');
          await page.click('Command1');
      },
      inputs: ['2', '2', '12'], message: null, red: [false, false, false], results: ['5', '5,6', '1,78', '17,8'] },
];

// The window's Tab stops, in order. After the last, Tab leaves the page for the browser's own.
const tabPath = ['Text1', 'Text2', 'Text3', 'Command1', 'Label5', 'Label19', 'More'];

// Keys on a clickable caption reached by Tab; `presses`: how many times it does what a click does
// (`held`: key-downs before the key goes up, an even number so that each-a-click shows).
const captionKeys = [
    { name: 'Space on the tolerance', caption: 'Label5', key: ' ', presses: 1 },
    { name: 'Enter on the tolerance', caption: 'Label5', key: 'Enter', presses: 1 },
    { name: 'Enter held on the tolerance', caption: 'Label5', key: 'Enter', held: 4, presses: 1 },
    { name: 'Space held on the tolerance', caption: 'Label5', key: ' ', held: 4, presses: 1 },
    { name: 'a letter on the tolerance', caption: 'Label5', key: 'a', presses: 0 },
    { name: 'Space on the credit', caption: 'Label19', key: ' ', presses: 1 },
    { name: 'Enter on the credit', caption: 'Label19', key: 'Enter', presses: 1 },
];

// Which sides of the element's box (the part inside the window) carry a dark mark, read back
// from the screen: on the box's edge or just outside it, a quarter of each side at least.
async function sidesMarked(page, id) {
    const form = await page.box('Form1');
    const caption = await page.box(id);
    const [left, top] = [Math.ceil(caption.x), Math.ceil(caption.y)];
    const right = Math.min(Math.floor(caption.x + caption.width), form.x + form.width) - 1;
    const bottom = Math.min(Math.floor(caption.y + caption.height), form.y + form.height) - 1;
    const shown = ([x, y]) => x >= form.x && y >= form.y && x < form.x + form.width && y < form.y + form.height;
    const lines = [];
    for (const d of [0, 1]) {
        const across = (y) => Array.from({ length: right - left + 1 }, (_, i) => [left + i, y]);
        const down = (x) => Array.from({ length: bottom - top + 1 }, (_, i) => [x, top + i]);
        lines.push(['top', across(top - d)], ['bottom', across(bottom + d)], ['left', down(left - d)], ['right', down(right + d)]);
    }
    const painted = await page.paintedColours(lines.flatMap(([, points]) => points));
    const marked = { left: false, top: false, right: false, bottom: false };
    for (const [side, points] of lines) {
        const dark = painted.splice(0, points.length).filter((c, i) => shown(points[i]) && parseInt(c.slice(1, 3), 16) < 128);
        marked[side] ||= dark.length >= points.length / 4;
    }
    return marked;
}
const everySide = { left: true, top: true, right: true, bottom: true };

// Wherever the message box is clicked, OK keeps the keyboard.
const messageSpots = [['its text', 'MessageText'], ['its title', 'MessageTitle'], ['its margin', 'Message', { dx: 3, dy: 3 }]];

export const cases = [
    {
        name: 'initial state',
        async run(page, locale) {
            assert.equal(await page.evaluate(() => document.title), 'Ringolo V1.1');
            assert.equal(await page.evaluate(() => document.documentElement.lang), 'nl');
            for (const [id, expected] of Object.entries(initialTexts)) {
                const shownText = id.startsWith('Text') ? await page.value(id) : await page.text(id);
                assert.equal(shownText, localised(expected, locale), id);
            }
            const fills = await Promise.all(['Shape1', 'Shape2', 'Shape3', 'Shape4', 'Shape5', 'Shape6', 'Shape7', 'Shape9'].map((id) => page.attribute(id, 'data-fill')));
            assert.deepEqual(fills, ['body', 'green', 'blue', 'brown', 'gold', 'wire', 'wire', 'yellow'].map((c) => colours[c]));
            assert.equal(await page.shown('Shape8'), false);
            assert.equal(await page.focused(), 'Text1');
            const faces = await page.evaluate(() =>
                [...document.fonts].filter((f) => f.status === 'loaded').map((f) => `${f.family} ${f.weight} ${f.style}`).sort());
            // Engines write the family with its quotes or without. The flowing layout that a
            // screen starts in takes the system's face and loads none of the window's.
            const window = ['Ringolo Sans 400 normal', 'Ringolo Sans 700 italic', 'Ringolo Sans 700 normal'];
            const byMedia = await page.evaluate(() =>
                getComputedStyle(document.getElementById('Form1')).display === 'grid' && !document.documentElement.classList.contains('flowing'));
            assert.deepEqual(faces.map((f) => f.replaceAll('"', '')), byMedia ? [] : window);
        },
    },
    {
        name: 'the window at its own size: every control where the desktop has it',
        wide: 'the flowing layout places the controls itself',
        async run(page) {
            const form = await page.box('Form1');
            for (const [id, expected] of Object.entries(initialGeometry)) {
                const box = await page.box(id);
                const actual = [box.x - form.x, box.y - form.y, box.width, box.height];
                assert.deepEqual(actual.slice(0, expected.length), expected, id);
            }
            assert.deepEqual([form.width, form.height], [371, 353]);
        },
    },
    {
        name: 'boxes and the resistor are described for screen readers',
        async run(page, locale) {
            for (const [prompt, box, unit] of rows) {
                const named = await page.evaluate((box) => [...document.getElementById(box).labels].map((l) => l.id), box);
                assert.deepEqual(named, [prompt]);
                assert.equal(await page.attribute(box, 'aria-describedby'), unit);
            }
            const resistor = () =>
                page.evaluate(() => {
                    const [img] = document.querySelectorAll('[role="img"][aria-label="Weerstand"]');
                    return { description: document.getElementById(img.getAttribute('aria-describedby')).textContent, title: img.title };
                });
            assert.equal((await resistor()).description, 'groen, blauw, bruin, goud');
            await typeAll(page, ['2', '2', '12'], locale);
            await page.click('Command1');
            assert.deepEqual(await resistor(), { description: 'groen, blauw, rood, goud', title: 'groen, blauw, rood, goud' });
            for (const caption of ['5% (tolerantie)', 'Korvanti maakt het']) {
                const buttons = await page.evaluate((caption) => [...document.querySelectorAll('button')].filter((b) => b.textContent === caption).length, caption);
                assert.equal(buttons, 1, caption);
            }
            await page.click('Label5');
            assert.deepEqual(await resistor(), { description: 'groen, blauw, rood, zilver', title: 'groen, blauw, rood, zilver' });
        },
    },
    ...calculations.map((c) => ({
        name: `calculation: ${c.name}`,
        async run(page, locale) {
            // A gold stripe from an earlier calculation must not survive this one.
            await typeAll(page, ['20', '2', '2,02'], locale);
            await page.click('Command1');
            assert.equal(await page.shown('Shape8'), true);

            await typeAll(page, c.typed, locale);
            await page.click('Command1');
            assert.equal(await messageShown(page), null);
            for (let i = 0; i < 3; ++i) {
                assert.equal(await page.value(inputs[i]), localised(c.inputs[i], locale));
                assert.equal(await page.isRed(inputs[i]), false);
            }
            assert.deepEqual(await currentResults(page), c.results.map((t) => localised(t, locale)));
            assert.equal(await page.text('Label13'), c.unit);
            assert.equal(await page.text('Label15'), c.unit);
            const rings = c.rings.map((name) => colours[name]);
            assert.deepEqual(await Promise.all(['Shape2', 'Shape3', 'Shape4'].map((id) => page.attribute(id, 'data-fill'))), rings);
            assert.deepEqual(await ringsPainted(page, ['Shape2', 'Shape3', 'Shape4', 'Shape5']), [...rings, colours.gold]);
            assert.equal(await page.shown('Shape8'), c.stripe !== null);
            if (c.stripe) {
                const stripe = await page.box('Shape8');
                const centre = [Math.floor(stripe.x + stripe.width / 2), Math.floor(stripe.y + stripe.height / 2)];
                assert.deepEqual(await page.paintedColours([centre]), [colours[c.stripe]]);
            }
        },
    })),
    ...refusals.map((r) => ({
        name: `refusal: ${r.name}`,
        async run(page, locale) {
            await typeAll(page, r.typed, locale);
            await page.click('Command1');
            const expected = { title: 'Ringolo', text: r.message ?? refusedMessage, buttons: 1, modal: true };
            assert.deepEqual(await messageShown(page), expected);
            for (let i = 0; i < 3; ++i) {
                assert.equal(await page.value(inputs[i]), localised(r.inputs[i], locale));
                for (const id of rows[i]) assert.equal(await page.isRed(id), r.red[i], id);
            }
            const redRow = r.red.indexOf(true);
            // The desktop's red in its window; a darker one, that can be read, in the flowing layout.
            const flowing = await page.evaluate(() => getComputedStyle(document.getElementById('Form1')).display === 'grid');
            if (redRow >= 0) assert.equal(await colourOf(page, rows[redRow][0]), flowing ? 'rgb(212, 0, 0)' : 'rgb(255, 0, 0)');
            // The window takes no input while the message is open. On a phone the message may
            // stand where Bereken is: a tap there is one on the message.
            await page.type('Text1', '2');
            if (!(await coveredByMessage(page, 'Command1'))) await page.click('Command1');
            assert.deepEqual(await messageShown(page), expected);
            assert.equal(await page.value('Text1'), localised(r.inputs[0], locale));
            await closeMessage(page);
            assert.deepEqual(await currentResults(page), ['495', '560', '17,7', '175'].map((t) => localised(t, locale)));
            assert.equal(await page.text('Label13'), 'Ohm');
            assert.deepEqual(await ringsPainted(page, ['Shape2', 'Shape3', 'Shape4']), ['green', 'blue', 'brown'].map((n) => colours[n]));
        },
    })),
    {
        name: 'a corrected click turns the rows black again',
        async run(page) {
            await page.type('Text2', '12');
            await page.click('Command1');
            await closeMessage(page);
            await page.type('Text2', '2');
            await page.click('Command1');
            assert.equal(await messageShown(page), null);
            for (const row of rows) for (const id of row) assert.equal(await page.isRed(id), false, id);
            assert.equal(await colourOf(page, 'Label9'), 'rgb(0, 0, 0)');
            assert.equal(await page.value('Text4'), '500');
        },
    },
    {
        name: 'tolerance toggle',
        async run(page) {
            const fivePercentWidth = (await page.box('Label5')).width;
            // Within the window: on a phone the page scrolls to the captions.
            const lineAt = async () => {
                const [line, form] = [await page.box('Line4'), await page.box('Form1')];
                return [line.x - form.x, line.y - form.y, line.width, line.height];
            };
            const line = await lineAt();
            // The ring itself does nothing; it lies under the picture's lines and stripe.
            await page.click('Shape5', { dx: 2 });
            assert.equal(await page.attribute('Shape5', 'data-fill'), colours.gold);

            await page.click('Label5');
            assert.equal(await page.attribute('Shape5', 'data-fill'), colours.silver);
            assert.equal(await page.attribute('Shape9', 'data-fill'), colours.white);
            assert.deepEqual(await ringsPainted(page, ['Shape5']), [colours.silver]);
            assert.equal(await page.text('Label5'), '10% (tolerantie)');
            assert.ok((await page.box('Label5')).width > fivePercentWidth);

            await page.click('Command1'); // a calculation leaves the tolerance alone
            assert.equal(await page.attribute('Shape5', 'data-fill'), colours.silver);

            await page.focus('Label5');
            await page.press('Enter'); // a real button: the keyboard presses it too
            assert.equal(await page.attribute('Shape5', 'data-fill'), colours.gold);
            assert.equal(await page.attribute('Shape9', 'data-fill'), colours.yellow);
            assert.equal(await page.text('Label5'), '5% (tolerantie)');
            assert.equal((await page.box('Label5')).width, fivePercentWidth);
            assert.deepEqual(await lineAt(), line);
        },
    },
    {
        name: 'credit message',
        async run(page) {
            const everything = () =>
                page.evaluate(() => {
                    const form = document.getElementById('Form1');
                    return form.innerHTML + [...form.querySelectorAll('input')].map((i) => i.value);
                });
            const before = await everything();
            for (const closing of ['Escape', 'Enter']) {
                await page.click('Label19');
                assert.deepEqual(await messageShown(page), { title: 'Ringolo', text: creditMessage, buttons: 1, modal: true });
                await page.press(closing);
                assert.equal(await messageShown(page), null, closing);
            }
            assert.equal(await everything(), before);
        },
    },
    {
        name: 'typing limit',
        async run(page) {
            for (const id of inputs) {
                await page.type(id, '12345678');
                assert.equal(await page.value(id), '1234567');
            }
            // A longer text that the program writes back is shown whole, and can be shortened.
            await page.type('Text3', '1E14');
            await page.type('Text2', '2');
            await page.click('Command1');
            assert.equal(await page.value('Text3'), '100000000000000');
            await page.click('Text3');
            await page.press('End');
            await page.press('Backspace');
            await page.typeText('5');
            assert.equal(await page.value('Text3'), '10000000000000');
        },
    },
    {
        name: 'result boxes are read-only but copyable',
        async run(page) {
            for (const id of results) {
                const before = await page.value(id);
                await page.click(id);
                await page.typeText('9');
                await page.press('Backspace');
                assert.equal(await page.value(id), before);
                await page.press('Control+a');
                await page.press('Control+c');
                await page.type('Text1', '');
                await page.press('Control+v');
                assert.equal(await page.value('Text1'), before);
            }
        },
    },
    {
        name: 'Tab order, Enter and Space',
        async run(page, locale) {
            assert.equal(await page.focused(), 'Text1');
            const visited = [];
            for (const key of [...tabPath.slice(1).map(() => 'Tab'), ...tabPath.slice(1).map(() => 'Shift+Tab')]) {
                await page.press(key);
                visited.push(await page.focused());
            }
            assert.deepEqual(visited, [...tabPath.slice(1), ...tabPath.slice(0, -1).reverse()]);
            await page.type('Text1', '2');
            await page.press('Enter');
            assert.equal(await messageShown(page), null);
            assert.equal(await page.value('Text4'), '495'); // not calculated

            await page.focus('Command1');
            await page.press(' ');
            assert.equal(await page.value('Text4'), localised('4,95', locale));
        },
    },
    ...heldClicks.map((h) => ({
        name: `before the module: ${h.name}`,
        held: true,
        async run(page, locale) {
            await page.evaluate((texts) => texts.forEach((t, i) => (document.getElementById(`Text${i + 1}`).value = t)),
                h.boxes.map((t) => localised(t, locale)));
            await page.click('Command1');
            await h.then(page);
            assert.equal(await messageShown(page), null, 'nothing opens before the module is there');
            page.release();
            // The window takes input again once the module is there and the held click has run.
            await page.waitFor(() => !document.getElementById('Form1').inert);
            const shown = await messageShown(page);
            assert.equal(shown?.text ?? null, h.message);
            for (let i = 0; i < 3; ++i) {
                assert.equal(await page.value(inputs[i]), localised(h.inputs[i], locale));
                assert.equal(await page.isRed(inputs[i]), h.red[i]);
            }
            if (shown) await closeMessage(page);
            assert.equal(await messageShown(page), null, 'one message at most');
            assert.deepEqual(await currentResults(page), h.results.map((t) => localised(t, locale)));
        },
    })),
    {
        name: 'before the module: Space on Bereken, and the focus is on Bereken again once the click has run',
        held: true,
        async run(page, locale) {
            await page.evaluate(() => (document.getElementById('Text1').value = '2'));
            await page.focus('Command1');
            await page.press(' ');
            assert.equal(await page.evaluate(() => document.getElementById('Form1').inert), true, 'the click waits for the module');
            page.release();
            await page.waitFor(() => !document.getElementById('Form1').inert);
            assert.equal(await page.value('Text4'), localised('4,95', locale));
            assert.equal(await page.focused(), 'Command1');
        },
    },
    {
        // Where the build's comma is not the browser's separator, the page counts as shown once
        // the module has written the texts again; elsewhere it need not wait for the module.
        name: 'before the module: the page marks itself shown only with its final texts',
        held: true,
        async run(page, locale) {
            const shown = () => page.evaluate(() => 'shown' in document.documentElement.dataset);
            if (locale.separator === ',') await page.waitFor(() => 'shown' in document.documentElement.dataset);
            else {
                await page.evaluate(() => document.fonts.ready.then(() => new Promise((resolve) =>
                    requestAnimationFrame(() => requestAnimationFrame(() => setTimeout(resolve, 200))))));
                assert.equal(await shown(), false, 'shown with the build\'s comma');
            }
            assert.equal(await page.value('Text2'), '2,1');
            page.release();
            await page.waitFor(() => 'shown' in document.documentElement.dataset);
            assert.equal(await page.value('Text2'), localised('2,1', locale));
        },
    },
    {
        name: 'a host that serves the module as application/octet-stream: the page still calculates',
        moduleType: 'application/octet-stream',
        async run(page, locale) {
            await typeAll(page, ['2', '2', '12'], locale);
            await page.click('Command1');
            assert.equal(await messageShown(page), null);
            assert.deepEqual(await currentResults(page), ['5', '5,6', '1,78', '17,8'].map((t) => localised(t, locale)));
        },
    },
    {
        name: 'Enter in a box: on a touch screen to the next box, closing after the last; never a calculation',
        async run(page) {
            assert.deepEqual(await Promise.all(inputs.map((id) => page.attribute(id, 'enterkeyhint'))), ['next', 'next', 'done']);
            const touch = await page.evaluate(() => matchMedia('(pointer: coarse)').matches);
            await page.type('Text2', '12'); // a calculation would show a message
            await page.click('Text1');
            const focusPath = [];
            for (let i = 0; i < 3; ++i) {
                await page.press('Enter');
                focusPath.push(await page.focused());
            }
            // The desktop's Enter does nothing in a box; the blurred last box leaves the body.
            assert.deepEqual(focusPath, touch ? ['Text2', 'Text3', ''] : ['Text1', 'Text1', 'Text1']);
            assert.equal(await messageShown(page), null);
            assert.equal(await page.value('Text4'), '495');
        },
    },
    {
        name: 'Enter on Bereken does nothing, even held down; Space calculates',
        async run(page) {
            await page.type('Text2', '12'); // a calculation would show a message
            await page.focus('Command1');
            for (let repeat = 0; repeat < 5; ++repeat) await page.keyDown('Enter');
            await page.keyUp('Enter');
            assert.equal(await messageShown(page), null);
            assert.equal(await page.isRed('Text2'), false);
            await page.press(' ');
            assert.equal((await messageShown(page))?.text, refusedMessage);
            await page.press('Enter');
            assert.equal(await messageShown(page), null);
            await page.type('Text2', '2');
            await page.focus('Command1');
            await page.press(' ');
            assert.equal(await page.value('Text4'), '500');
            assert.equal(await page.focused(), 'Command1');
        },
    },
    {
        name: 'OK keeps the keyboard wherever the message box is clicked',
        async run(page) {
            for (const [where, id, at] of messageSpots) {
                for (const key of ['Enter', ' ', 'Escape']) {
                    await page.click('Label19');
                    await page.click(id, at);
                    assert.equal(await page.focused(), 'MessageOk', `after a click on ${where}`);
                    await page.press(key);
                    assert.equal(await messageShown(page), null, `${JSON.stringify(key)} after a click on ${where}`);
                }
            }
        },
    },
    {
        name: 'Korvanti maakt het: lines as on the desktop, never scrolls, whole focus mark',
        wide: 'the desktop\'s line spacing and clipping belong to the window at its own size',
        async run(page) {
            const lineTops = () =>
                page.evaluate(() => {
                    const range = document.createRange();
                    range.selectNodeContents(document.getElementById('Label19'));
                    return [...new Set([...range.getClientRects()].map((r) => Math.round(r.top)))];
                });
            const [first, second] = await lineTops();
            assert.equal(second - first, 18, 'the desktop sets its two lines 18 px apart');
            const form = await page.box('Form1');
            await page.click('Label19', { dx: 90, dy: 38 }); // near the corner past the window's edge
            await page.press('Escape');
            // Whatever else brings the caption into view (a selecting drag, find in page) must not
            // scroll the window either; scrollIntoView stands in for them.
            await page.evaluate(() => document.getElementById('Label19').scrollIntoView({ block: 'end', inline: 'end' }));
            assert.deepEqual(await page.evaluate(() => [scrollX, scrollY, document.getElementById('Form1').scrollLeft, document.getElementById('Form1').scrollTop]), [0, 0, 0, 0]);
            assert.deepEqual(await page.box('Form1'), form);
            await page.focus('Label5');
            await page.press('Tab');
            assert.equal(await page.focused(), 'Label19');
            // The dotted mark on each side of the part inside the window.
            assert.deepEqual(await sidesMarked(page, 'Label19'), everySide);
        },
    },
    ...captionKeys.map((k) => ({
        name: `keys on the captions: ${k.name}`,
        async run(page) {
            await page.focus(tabPath[tabPath.indexOf(k.caption) - 1]);
            await page.press('Tab');
            assert.equal(await page.focused(), k.caption);
            for (let repeat = 0; repeat < (k.held ?? 1); ++repeat) await page.keyDown(k.key);
            await page.keyUp(k.key);
            if (k.caption === 'Label5') {
                const switched = k.presses % 2 === 1;
                assert.equal(await page.attribute('Shape5', 'data-fill'), switched ? colours.silver : colours.gold);
                assert.equal(await page.text('Label5'), switched ? '10% (tolerantie)' : '5% (tolerantie)');
                assert.equal(await messageShown(page), null);
            } else {
                assert.deepEqual(await messageShown(page), k.presses ? { title: 'Ringolo', text: creditMessage, buttons: 1, modal: true } : null);
                if (k.presses) {
                    await page.press('Enter');
                    assert.equal(await messageShown(page), null);
                    assert.equal(await page.focused(), 'Label19', 'the focus back on the caption');
                }
            }
        },
    })),
    ...['Label5', 'Label19'].map((caption) => ({
        name: `focus mark of ${caption}: shown when Tab reaches it, not after a click`,
        wide: 'the mark is read from a screenshot at the window\'s own pixels',
        async run(page) {
            assert.notDeepEqual(await sidesMarked(page, caption), everySide);
            await page.focus(tabPath[tabPath.indexOf(caption) - 1]);
            await page.press('Tab');
            assert.deepEqual(await sidesMarked(page, caption), everySide);
            // A click does what it does and leaves the cursor in its box, unmarked.
            await page.click('Text2');
            const typed = await page.value('Text2');
            await page.click(caption);
            if (caption === 'Label19') await page.press('Escape');
            else assert.equal(await page.text('Label5'), '10% (tolerantie)');
            assert.equal(await page.focused(), 'Text2');
            assert.notDeepEqual(await sidesMarked(page, caption), everySide);
            await page.typeText('7');
            assert.equal(await page.value('Text2'), typed + '7');
        },
    })),
    {
        name: 'every file of the page is fetched once',
        async run(page) {
            // The icons are the browser's own business: its tab and home screen fetch them as they like.
            const files = (await page.fetched()).map((url) => new URL(url).pathname).filter((file) => !file.endsWith('.png'));
            assert.deepEqual(files.filter((file, i) => files.indexOf(file) !== i), []);
            assert.ok(files.some((file) => file.endsWith('.wasm')));
        },
    },
    {
        name: 'the cursor starts at the end of the current box',
        async run(page) {
            await page.typeText('5');
            // A comma language shows the page before its module, and an edit made then waits for it.
            await page.waitFor(() => document.getElementById('Text1').value !== '20');
            assert.equal(await page.value('Text1'), '205');
        },
    },
    {
        // Text of the boxes' face takes 1.15 em a line (Liberation Sans: ascent, descent and gap
        // add to 1.149 em); a box lower than that cuts its text.
        name: 'a box too low for its text brings the flowing layout, one just high enough keeps the window',
        wide: 'where the screen is too small for the window, the flowing layout is there already',
        async run(page) {
            const height = await page.evaluate(() => document.getElementById('Text1').clientHeight);
            const flowingAt = (share) =>
                page.evaluate(async (size) => {
                    document.getElementById('Text1').style.fontSize = `${size}px`;
                    dispatchEvent(new Event('resize'));
                    await new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));
                    return document.documentElement.classList.contains('flowing');
                }, (height / 1.15) * share);
            assert.deepEqual([await flowingAt(0.98), await flowingAt(1.02), await flowingAt(0.98)], [false, true, false]);
        },
    },
    {
        name: 'a refused click on a small screen leaves the page where it was under the message',
        viewport: { width: 360, height: 300 },
        async run(page, locale) {
            const scrolled = () => page.evaluate(() => [scrollX, scrollY]);
            const resultsInView = () =>
                page.evaluate(() => {
                    const r = document.getElementById('Text4').getBoundingClientRect();
                    return r.top >= 0 && r.bottom <= (visualViewport?.height ?? innerHeight);
                });
            await page.type('Text2', '12');
            // Bereken at the screen's foot, the results below it: a calculation scrolls to them.
            await page.evaluate(() => document.getElementById('Command1').scrollIntoView({ block: 'end' }));
            assert.equal(await resultsInView(), false);
            const before = await scrolled();
            await page.click('Command1');
            assert.equal((await messageShown(page))?.text, refusedMessage);
            await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
            assert.deepEqual(await scrolled(), before);
            await closeMessage(page);
            await typeAll(page, ['20', '2,1', '12'], locale);
            await page.evaluate(() => document.getElementById('Command1').scrollIntoView({ block: 'end' }));
            await page.click('Command1');
            assert.equal(await resultsInView(), true);
        },
    },
    {
        name: 'a phone-sized screen shows the whole window without scrolling sideways',
        viewport: { width: 360, height: 640 },
        async run(page, locale) {
            const fits = await page.evaluate(() => {
                const root = document.documentElement;
                const form = document.getElementById('Form1').getBoundingClientRect();
                // A label's box may reach past the window, as on the desktop; its text may not.
                const extent = (e) => {
                    if (!e.matches('.label')) return e.getBoundingClientRect();
                    // Its text's own lines, not the boxes around them.
                    const range = document.createRange();
                    range.selectNodeContents(document.createTreeWalker(e, NodeFilter.SHOW_TEXT).nextNode());
                    return range.getBoundingClientRect();
                };
                const outside = [...document.querySelectorAll('#Form1 > :not([hidden])')]
                    .map((e) => [e.id, extent(e)])
                    .filter(([, r]) => r.left < form.left - 0.5 || r.right > form.right + 0.5 || r.top < form.top - 0.5 || r.bottom > form.bottom + 0.5)
                    .map(([id]) => id);
                return { scroll: root.scrollWidth <= innerWidth, left: form.left >= 0, right: form.right <= innerWidth, outside };
            });
            assert.deepEqual(fits, { scroll: true, left: true, right: true, outside: [] });
            await typeAll(page, ['2', '2', '12'], locale);
            await page.click('Command1');
            assert.equal(await page.value('Text5'), localised('5,6', locale));
        },
    },
];
