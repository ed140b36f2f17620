// The "Meer" panel as a person uses it: opened and closed by its caption, the series chosen and
// the LED count typed, its answers read, remembered and given back exactly as it was.
import assert from 'node:assert/strict';
import { decodePng } from './png.mjs';

// Numbers in the browser's separator; colour words keep their commas.
const localised = (text, { separator }) => (text.includes(', ') ? text : text.replaceAll(',', separator));
const inputs = ['Text1', 'Text2', 'Text3'];
const rowFields = ['Value', 'Current', 'Power', 'Rating', 'CurrentLow', 'CurrentHigh', 'Code'];
const outputs = ['MoreExact', ...['Below', 'Above'].flatMap((side) => rowFields.map((f) => side + f))];
const colours = {
    black: '#000000', brown: '#804000', red: '#FF0000', orange: '#FF8000', yellow: '#FFFF00', green: '#00C000',
    blue: '#0000FF', violet: '#FF00FF', grey: '#C0C0C0', white: '#FFFFFF', gold: '#EAB62B', silver: '#BBBBBB',
};
const tooLow = 'De voeding is te laag voor deze LEDs: kies een hogere spanning of minder LEDs.';

// After Bereken the page may scroll its results into view in the next frame: a click aimed
// before that would land elsewhere.
async function calculate(page) {
    await page.click('Command1');
    await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
}

async function typeAll(page, texts, locale) {
    for (let i = 0; i < 3; ++i) await page.type(inputs[i], localised(texts[i], locale));
}
const isOpen = (page) => page.evaluate(() => !document.getElementById('MorePanel').hidden);
const expanded = (page) => page.attribute('More', 'aria-expanded');
const values = (page) => Promise.all(outputs.map((id) => page.value(id)));
const units = (page) => Promise.all(['MoreExactUnit', 'BelowUnit', 'AboveUnit'].map((id) => page.text(id)));

// A choice as the list makes it: the value, then the change it reports.
const choose = (page, series) =>
    page.evaluate((series) => {
        const list = document.getElementById('Series');
        list.value = series;
        list.dispatchEvent(new Event('change', { bubbles: true }));
    }, series);

// The layout may change with it (the open window is wider), settled a frame later.
async function openPanel(page) {
    await page.click('More');
    assert.equal(await isOpen(page), true);
    await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
}

// The Above row's rings as drawn: the places shown, left to right, and their fills.
const drawnRings = (page) =>
    page.evaluate(() =>
        [1, 2, 3, 4, 5].map((n) => document.getElementById(`AboveRing${n}`)).filter((r) => r.getClientRects().length > 0)
            .map((r) => r.dataset.fill));

// Whole answers, worked out by hand for the rules' own tests: the inputs of a Bereken, then the
// series, the count and the tolerance caption's clicks; what the panel shows (numbers with a
// comma, localised here), the Above row's rings by name.
const answers = [
    { name: "E12, the window's example", typed: ['20', '2,1', '12'], series: 'E12', count: '1',
      exact: '495', units: ['Ohm', 'Ohm', 'Ohm'],
      below: ['470', '21,06', '208,49', '0,5 W', '20,06', '22,17', 'geel, violet, bruin, goud'],
      above: ['560', '17,67', '174,93', '0,5 W', '16,83', '18,6', 'groen, blauw, bruin, goud'],
      rings: ['green', 'blue', 'brown', 'gold'] },
    { name: 'E24', typed: ['20', '2,1', '12'], series: 'E24', count: '1', exact: '495', units: ['Ohm', 'Ohm', 'Ohm'],
      below: ['470', '21,06', '208,49', '0,5 W', '20,06', '22,17', 'geel, violet, bruin, goud'],
      above: ['510', '19,41', '192,15', '0,5 W', '18,48', '20,43', 'groen, bruin, bruin, goud'],
      rings: ['green', 'brown', 'brown', 'gold'] },
    { name: 'three LEDs in E96', typed: ['20', '2', '12'], series: 'E96', count: '3', exact: '300', units: ['Ohm', 'Ohm', 'Ohm'],
      below: ['294', '20,4', '122,4', '0,25 W', '20,2', '20,61', 'rood, wit, geel, zwart, bruin'],
      above: ['301', '19,93', '119,58', '0,25 W', '19,73', '20,13', 'oranje, zwart, bruin, zwart, bruin'],
      rings: ['orange', 'black', 'brown', 'black', 'brown'] },
    { name: 'E6 at 10 %', typed: ['20', '2,1', '12'], series: 'E6', count: '1', tolerance: 1, exact: '495', units: ['Ohm', 'Ohm', 'Ohm'],
      below: ['470', '21,06', '208,49', '0,5 W', '19,14', '23,4', 'geel, violet, bruin, zilver'],
      above: ['680', '14,55', '144,04', '0,5 W', '13,23', '16,17', 'blauw, grijs, bruin, zilver'],
      rings: ['blue', 'grey', 'brown', 'silver'] },
    { name: '1000 ohm in E96', typed: ['10', '2', '12'], series: 'E96', count: '1', exact: '1000', units: ['Ohm', 'Ohm', 'Ohm'],
      below: ['1000', '10', '100', '0,25 W', '9,9', '10,1', 'bruin, zwart, zwart, bruin, bruin'],
      above: ['1000', '10', '100', '0,25 W', '9,9', '10,1', 'bruin, zwart, zwart, bruin, bruin'],
      rings: ['brown', 'black', 'black', 'brown', 'brown'] },
    { name: 'a rating past 5 W', typed: ['500', '2', '12'], series: 'E12', count: '1', exact: '20', units: ['Ohm', 'Ohm', 'Ohm'],
      below: ['18', '555,55', '5555,5', 'meer dan 5 W', '529,1', '584,79', 'bruin, grijs, zwart, goud'],
      above: ['22', '454,54', '4545,4', 'meer dan 5 W', '432,9', '478,46', 'rood, rood, zwart, goud'],
      rings: ['red', 'red', 'black', 'gold'] },
    { name: 'a supply too low for six LEDs', typed: ['20', '2', '12'], series: 'E12', count: '6', message: tooLow },
];

// What the LED count box keeps of what is typed into it, and what the panel then answers for
// 20 mA, 2,1 V and 12 V: the exact resistance, the supply too low, or a refused count.
const counts = [
    { name: 'letters among the digits', typed: 'x3y', box: '3', exact: '284,99' },
    { name: 'more than two digits', typed: '123', box: '12', message: tooLow },
    { name: 'zero', typed: '0', box: '0', refused: true },
    { name: 'nothing', typed: '', box: '', refused: true },
    { name: 'a decimal comma', typed: '2,5', box: '25', message: tooLow },
];

// The toggle's keys, reached by Tab; a held key toggles once.
const toggleKeys = [
    { name: 'Space', key: ' ' },
    { name: 'Enter', key: 'Enter' },
    { name: 'Enter held', key: 'Enter', held: 4 },
];

const remembered = [
    { name: 'a series and a count', series: 'E24', count: '3', shown: ['E24', '3'], refused: false },
    { name: 'a series it does not have', series: 'E25', count: '2', shown: ['E12', '2'], refused: false },
    { name: 'markup and letters', series: '<img src=x onerror=alert(1)>', count: '<b>7</b>x9', shown: ['E12', '79'], refused: false },
    { name: 'a zero count', series: 'e24', count: '0', shown: ['E12', '0'], refused: true },
];

export const cases = [
    {
        name: 'the caption opens and closes the panel, which opens closed',
        async run(page) {
            assert.equal(await isOpen(page), false);
            assert.equal(await expanded(page), 'false');
            assert.equal(await page.attribute('More', 'aria-controls'), 'MorePanel');
            assert.equal(await page.evaluate(() => document.getElementById('More').localName), 'button');
            await openPanel(page);
            assert.equal(await expanded(page), 'true');
            assert.equal(await page.focused(), 'Text1', 'a click leaves the cursor in its box');
            await page.click('More');
            assert.equal(await isOpen(page), false);
            assert.equal(await expanded(page), 'false');
        },
    },
    ...toggleKeys.map((k) => ({
        name: `the caption's keys: ${k.name}`,
        async run(page) {
            await page.focus('Label19');
            await page.press('Tab');
            assert.equal(await page.focused(), 'More');
            for (const state of ['true', 'false']) {
                for (let repeat = 0; repeat < (k.held ?? 1); ++repeat) await page.keyDown(k.key);
                await page.keyUp(k.key);
                assert.equal(await expanded(page), state);
                assert.equal(await isOpen(page), state === 'true');
            }
        },
    })),
    {
        name: 'the Tab path: the caption, the series and the count, and no output',
        async run(page) {
            await openPanel(page);
            await page.focus('Label19');
            const visited = [];
            for (const key of ['Tab', 'Tab', 'Tab', 'Shift+Tab', 'Shift+Tab']) {
                await page.press(key);
                visited.push(await page.focused());
            }
            assert.deepEqual(visited, ['More', 'Series', 'LedCount', 'Series', 'More']);
            await page.focus('LedCount');
            await page.press('Tab');
            const after = await page.focused();
            assert.ok(after === null || after === '' || !/^(Below|Above|MoreExact)/.test(after), `Tab reached ${after}`);
        },
    },
    ...answers.map((a) => ({
        name: `answers: ${a.name}`,
        async run(page, locale) {
            await typeAll(page, a.typed, locale);
            await calculate(page);
            await openPanel(page);
            await choose(page, a.series);
            await page.type('LedCount', a.count);
            for (let i = 0; i < (a.tolerance ?? 0); ++i) await page.click('Label5');
            assert.equal(await page.text('MoreMessage'), a.message ?? '');
            if (a.message) {
                assert.deepEqual(await values(page), outputs.map(() => ''));
                assert.equal(await page.shown('AboveBody'), false);
                return;
            }
            assert.deepEqual(await values(page), [a.exact, ...a.below, ...a.above].map((t) => localised(t, locale)));
            assert.deepEqual(await units(page), a.units);
            assert.deepEqual(await drawnRings(page), a.rings.map((c) => colours[c]));
            assert.equal(await page.attribute('AboveBody', 'aria-label'), a.above[6]);
            assert.equal(await page.attribute('AboveRing1', 'title'), a.above[6]);
            assert.equal(await page.isRed('LedCountPrompt'), false);
        },
    })),
    ...counts.map((c) => ({
        name: `the LED count: ${c.name}`,
        async run(page, locale) {
            await openPanel(page);
            await page.type('LedCount', c.typed);
            assert.equal(await page.value('LedCount'), c.box);
            assert.equal(await page.isRed('LedCountPrompt'), c.refused ?? false);
            assert.equal(await page.isRed('LedCount'), c.refused ?? false);
            assert.equal(await page.text('MoreMessage'), c.message ?? '');
            assert.equal(await page.value('MoreExact'), localised(c.exact ?? '', locale));
            if (!c.exact) assert.deepEqual(await values(page), outputs.map(() => ''));
            // A count typed right again answers again, in black.
            await page.type('LedCount', '1');
            assert.equal(await page.value('AboveValue'), '560');
            assert.equal(await page.isRed('LedCountPrompt'), false);
            assert.equal(await page.value('BelowCurrent'), localised('21,06', locale));
        },
    })),
    {
        name: 'a refused Bereken empties the panel until the next one is accepted',
        async run(page, locale) {
            await openPanel(page);
            await page.type('Text2', '12');
            await calculate(page);
            await page.click('MessageOk');
            assert.deepEqual(await values(page), outputs.map(() => ''));
            await choose(page, 'E24');
            assert.deepEqual(await values(page), outputs.map(() => ''), 'a refusal stays until Bereken accepts');
            await page.type('Text2', localised('2,1', locale));
            await calculate(page);
            assert.equal(await page.value('AboveValue'), '510');
        },
    },
    {
        name: 'the panel follows Bereken and the tolerance caption',
        async run(page, locale) {
            await openPanel(page);
            await typeAll(page, ['2', '2', '12'], locale);
            assert.equal(await page.value('MoreExact'), '495', 'typing alone does not calculate');
            await calculate(page);
            assert.equal(await page.value('MoreExact'), '5');
            assert.equal(await page.text('MoreExactUnit'), 'Kilo Ohm');
            assert.equal(await page.value('AboveCurrentLow'), localised('1,7', locale));
            await page.click('Label5');
            assert.equal(await page.value('AboveCurrentLow'), localised('1,62', locale));
            assert.equal(await page.value('AboveCode'), 'groen, blauw, rood, zilver');
            await page.click('Label5');
            assert.equal(await page.value('AboveCurrentLow'), localised('1,7', locale));
        },
    },
    {
        name: 'outputs are read-only, named by their prompt and heading, and copyable',
        async run(page) {
            await openPanel(page);
            const names = await page.evaluate(() =>
                ['AboveCurrent', 'BelowValue', 'MoreExact'].map((id) => {
                    const box = document.getElementById(id);
                    const name = box.getAttribute('aria-labelledby').split(' ').map((n) => document.getElementById(n).textContent).join(': ');
                    return [name, box.readOnly, box.tabIndex];
                }));
            assert.deepEqual(names, [
                ['Stroom (mA):: Naar boven', true, -1], ['Waarde:: Naar beneden', true, -1], ['Exacte weerstand:', true, -1],
            ]);
            assert.equal(await page.attribute('BelowValue', 'aria-describedby'), 'BelowUnit');
            assert.equal(await page.attribute('LedCount', 'inputmode'), 'numeric');
            assert.deepEqual(await page.evaluate(() => [...document.getElementById('Series').options].map((o) => o.value)),
                ['E6', 'E12', 'E24', 'E48', 'E96', 'E192']);
            await page.click('AboveValue');
            await page.typeText('9');
            assert.equal(await page.value('AboveValue'), '560');
            await page.press('Control+a');
            await page.press('Control+c');
            await page.type('Text1', '');
            await page.press('Control+v');
            assert.equal(await page.value('Text1'), '560');
        },
    },
    {
        name: 'the open window: the panel to the right, where the description has it',
        wide: 'the flowing layout places the panel itself',
        viewport: { width: 1400, height: 600 },
        async run(page) {
            const before = await page.box('Form1');
            await openPanel(page);
            const form = await page.box('Form1');
            assert.deepEqual([form.width, form.height], [823, 353]);
            assert.equal(form.x, before.x, 'it grows to the right');
            for (const [id, expected] of Object.entries({ Series: [512, 16, 80, 25], AboveValue: [666, 140, 80, 25], AboveCode: [512, 308, 203, 25], AboveBody: [730, 308, 81, 25], MoreLine: [371, 8, 1, 338] })) {
                const box = await page.box(id);
                assert.deepEqual([box.x - form.x, box.y - form.y, box.width, box.height], expected, id);
            }
        },
    },
    {
        name: 'closing gives back the window as it was, to the pixel',
        viewport: { width: 1400, height: 600 },
        async run(page) {
            const controls = () => page.evaluate(() => [...document.querySelectorAll('#Form1 > *')].map((e) => {
                const r = e.getBoundingClientRect();
                return [e.id, r.x, r.y, r.width, r.height];
            }));
            // Without a caret, which blinks, and once a tap's highlight has faded.
            const grab = () => page.evaluate(() => {
                document.activeElement?.blur();
                return new Promise((r) => setTimeout(() => requestAnimationFrame(() => requestAnimationFrame(r)), 500));
            }).then(() => page.screenshot());
            const [placesBefore, pictureBefore] = [await controls(), await grab()];
            await openPanel(page);
            await choose(page, 'E96');
            await page.click('More');
            assert.deepEqual(await controls(), placesBefore);
            // Every pixel, each channel within 2 levels: Chromium's rounded corners of a box
            // come out a level apart once a box of their size has been drawn elsewhere.
            const [a, b] = [decodePng(pictureBefore), decodePng(await grab())];
            assert.deepEqual([b.width, b.height], [a.width, a.height]);
            const apart = [];
            for (let i = 0; i < a.pixels.length; ++i)
                if (i % a.channels < 3 && Math.abs(a.pixels[i] - b.pixels[i]) > 2) apart.push(Math.floor(i / a.channels));
            assert.deepEqual(apart.slice(0, 5).map((p) => [p % a.width, Math.floor(p / a.width)]), [], 'the same pixels');
        },
    },
    ...remembered.map((r) => ({
        name: `remembered: ${r.name}`,
        async run(page) {
            await page.evaluate((r) => {
                localStorage.setItem('ringolo.series', r.series);
                localStorage.setItem('ringolo.leds', r.count);
            }, r);
            await openPanel(page);
            assert.deepEqual([await page.value('Series'), await page.value('LedCount')], r.shown);
            assert.equal(await page.isRed('LedCountPrompt'), r.refused);
            assert.equal(await page.evaluate(() => document.querySelectorAll('img').length), 0);
        },
    })),
    {
        name: 'remembered when changed',
        async run(page) {
            await openPanel(page);
            await choose(page, 'E48');
            await page.type('LedCount', '4');
            assert.deepEqual(await page.evaluate(() => [localStorage.getItem('ringolo.series'), localStorage.getItem('ringolo.leds')]),
                ['E48', '4']);
        },
    },
    {
        name: 'a storage that refuses every call: the panel works without it',
        async run(page) {
            await page.evaluate(() => {
                for (const name of ['getItem', 'setItem'])
                    Storage.prototype[name] = () => {
                        throw new DOMException('refused', 'SecurityError');
                    };
            });
            await openPanel(page);
            assert.deepEqual([await page.value('Series'), await page.value('LedCount')], ['E12', '1']);
            await choose(page, 'E24');
            assert.equal(await page.value('AboveValue'), '510');
        },
    },
];
