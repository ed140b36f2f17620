// A calculation one can share: Bereken writes the three texts into the address's fragment, and
// opening such an address fills the boxes and calculates. In the address the decimal separator
// is always a comma, whatever the browser's language.
import assert from 'node:assert/strict';

const localised = (text, { separator }) => text.replaceAll(',', separator);
const inputs = ['Text1', 'Text2', 'Text3'];
const results = ['Text4', 'Text5', 'Text6', 'Text7'];
const refused = 'Dit kan niet! Verander de waardes!';

const boxes = (page) => Promise.all(inputs.map((id) => page.value(id)));
const message = (page) => page.evaluate(() => (document.getElementById('Message').open ? document.getElementById('MessageText').textContent : null));
const reds = (page) => Promise.all(inputs.map((id) => page.isRed(id)));

// What an address holds, and what the page then shows (texts with a comma, localised here).
const opened = [
    { name: 'a calculation', address: '#stroom=2&led=2&voeding=12', boxes: ['2', '2', '12'],
      results: ['5', '5,6', '1,78', '17,8'] },
    { name: 'a decimal comma', address: '#stroom=20&led=2,1&voeding=12', boxes: ['20', '2,1', '12'],
      results: ['495', '560', '17,67', '174,93'] },
    { name: 'one value, the others as they were', address: '#voeding=5', boxes: ['20', '2,1', '5'],
      results: ['145', '150', '19,33', '56,05'] },
    { name: 'a value that is not a number', address: '#stroom=twintig&led=2,1&voeding=12', boxes: ['twintig', '2,1', '12'],
      message: refused, red: [true, false, false] },
    // Whatever the address holds goes in as a paste would: line breaks dropped, cut to the box's
    // limit, never read as markup.
    { name: 'markup, line breaks and too long a text',
      address: '#stroom=%3Cimg%20src%3Dx%20onerror%3Dalert(1)%3E&led=%0A2%0D%0A&voeding=123456789',
      boxes: ['<img sr', '2', '1234567'], message: refused, red: [true, false, false] },
];

// After Bereken the page may scroll its results into view in the next frame: a click aimed
// before that would land elsewhere.
async function calculate(page) {
    await page.click('Command1');
    await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
}
const tooLow = 'De voeding is te laag voor deze LEDs: kies een hogere spanning of minder LEDs.';
const panelState = (page) =>
    page.evaluate(() => ({
        open: !document.getElementById('MorePanel').hidden,
        series: document.getElementById('Series').value,
        leds: document.getElementById('LedCount').value,
        above: document.getElementById('AboveValue').value,
        message: document.getElementById('MoreMessage').textContent,
    }));

// Addresses with the panel in them: it opens with their series and count, taken as anyone's text.
const openedPanel = [
    { name: 'a series and a count', address: '#stroom=20&led=2&voeding=12&reeks=E96&leds=3',
      panel: { open: true, series: 'E96', leds: '3', above: '301', message: '' } },
    { name: 'a count alone', address: '#leds=2', panel: { open: true, series: 'E12', leds: '2', above: '470', message: '' } },
    { name: 'a series it does not have and a count with letters and line breaks',
      address: '#stroom=20&led=2,1&voeding=12&reeks=%3Cimg%20src%3Dx%3E&leds=9x%0A9x9',
      panel: { open: true, series: 'E12', leds: '99', above: '', message: tooLow } },
    { name: 'an empty count', address: '#reeks=E24&leds=', panel: { open: true, series: 'E24', leds: '', above: '', message: '' }, red: true },
];

export const cases = [
    ...openedPanel.map((c) => ({
        name: `opening an address with the panel: ${c.name}`,
        address: c.address,
        async run(page) {
            await page.waitFor(() => !document.getElementById('MorePanel').hidden);
            assert.deepEqual(await panelState(page), c.panel);
            assert.equal(await page.isRed('LedCountPrompt'), c.red ?? false);
            assert.equal(await page.attribute('More', 'aria-expanded'), 'true');
            assert.equal(await page.evaluate(() => document.querySelectorAll('img').length), 0);
        },
    })),
    {
        name: 'the open panel goes into the address, and comes back from it',
        async run(page) {
            await page.click('More');
            await calculate(page);
            assert.equal(await page.evaluate(() => location.hash), '#stroom=20&led=2,1&voeding=12&reeks=E12&leds=1');
            await page.evaluate(() => {
                const list = document.getElementById('Series');
                list.value = 'E24';
                list.dispatchEvent(new Event('change'));
            });
            await page.type('LedCount', '2');
            const shared = await page.evaluate(() => location.hash);
            assert.equal(shared, '#stroom=20&led=2,1&voeding=12&reeks=E24&leds=2');
            await page.click('More');
            assert.equal(await page.evaluate(() => location.hash), '#stroom=20&led=2,1&voeding=12');
            await page.evaluate((shared) => (location.hash = shared), shared);
            await page.waitFor(() => !document.getElementById('MorePanel').hidden);
            assert.deepEqual(await panelState(page), { open: true, series: 'E24', leds: '2', above: '430', message: '' });
        },
    },
    ...opened.map((c) => ({
        name: `opening an address with ${c.name}`,
        address: c.address,
        async run(page, locale) {
            if (c.message) await page.waitFor(() => document.getElementById('Message').open);
            else await page.waitFor((text) => document.getElementById('Text7').value === text, localised(c.results[3], locale));
            assert.deepEqual(await boxes(page), c.boxes.map((t) => localised(t, locale)));
            assert.equal(await message(page), c.message ?? null);
            assert.deepEqual(await reds(page), c.red ?? [false, false, false]);
            if (c.results) assert.deepEqual(await Promise.all(results.map((id) => page.value(id))), c.results.map((t) => localised(t, locale)));
            assert.equal(await page.evaluate(() => document.querySelectorAll('img').length), 0);
        },
    })),
    {
        name: 'opening an address before the module is there calculates once it is',
        address: '#stroom=2&led=2&voeding=12',
        held: true,
        async run(page, locale) {
            await page.waitFor(() => document.readyState !== 'loading');
            assert.equal(await page.value('Text5'), localised('560', locale));
            page.release();
            await page.waitFor(() => document.getElementById('Text4').value === '5');
            assert.deepEqual(await boxes(page), ['2', '2', '12']);
        },
    },
    {
        name: 'Bereken writes the address, in place of the one before',
        async run(page, locale) {
            const length = await page.evaluate(() => history.length);
            for (const [i, text] of ['2', '2,5', '12'].entries()) await page.type(inputs[i], localised(text, locale));
            await page.click('Command1');
            assert.equal(await page.evaluate(() => location.hash), '#stroom=2&led=2,5&voeding=12');
            await page.type('Text2', 'x');
            await page.click('Command1');
            assert.equal(await message(page), refused);
            assert.equal(await page.evaluate(() => location.hash), '#stroom=2&led=x&voeding=12');
            assert.equal(await page.evaluate(() => history.length), length);
        },
    },
    {
        name: 'Bereken shares the texts it calculated with, not those it wrote back',
        async run(page, locale) {
            await page.type('Text1', localised('20,0009', locale));
            await page.click('Command1');
            assert.equal(await page.value('Text1'), '20');
            assert.equal(await page.evaluate(() => location.hash), '#stroom=20,0009&led=2,1&voeding=12');
        },
    },
    {
        name: 'a refused address pasted while a message is open: one message once it is closed, and no other',
        async run(page) {
            await page.click('Label19');
            await page.evaluate(() => (location.hash = '#stroom=20&led=12&voeding=12'));
            await page.evaluate(() => new Promise((r) => setTimeout(r, 100)));
            await page.click('MessageOk');
            await page.waitFor(() => document.getElementById('Message').open);
            assert.equal(await message(page), refused);
            await page.click('MessageOk');
            await page.evaluate(() => new Promise((r) => setTimeout(r, 100)));
            assert.equal(await message(page), null);
        },
    },
    {
        name: 'an address pasted while a message is open calculates once it is closed',
        async run(page, locale) {
            await page.click('Label19');
            await page.evaluate(() => (location.hash = '#stroom=2&led=2&voeding=12'));
            await page.evaluate(() => new Promise((r) => setTimeout(r, 100)));
            assert.equal(await page.value('Text1'), '20');
            await page.click('MessageOk');
            await page.waitFor(() => document.getElementById('Text4').value === '5');
            assert.equal(await page.value('Text5'), localised('5,6', locale));
        },
    },
    {
        // Each address leaves the text of the box with the focus as it was, so the browser has
        // no reason of its own to move the caret.
        name: 'an address pasted into the open page leaves the caret after the text of the box with the focus',
        async run(page) {
            const steps = [
                ['Text1', '#stroom=20&led=2&voeding=12', ['20', '2', '12']],
                ['Text2', '#stroom=2&led=2&voeding=12', ['2', '2', '12']],
                ['Text3', '#stroom=3&led=2&voeding=12', ['3', '2', '12']],
            ];
            for (const [id, address, texts] of steps) {
                await page.evaluate((id) => {
                    const box = document.getElementById(id);
                    box.focus();
                    box.setSelectionRange(0, 0);
                }, id);
                await page.evaluate((address) => (location.hash = address), address);
                await page.waitFor((texts) => texts.every((t, i) => document.getElementById(`Text${i + 1}`).value === t), texts);
                const caret = await page.evaluate((id) => [document.getElementById(id).selectionStart, document.getElementById(id).selectionEnd], id);
                const end = texts[Number(id.slice(-1)) - 1].length;
                assert.deepEqual(caret, [end, end], id);
            }
        },
    },
    {
        name: 'an address pasted into the open page calculates',
        async run(page, locale) {
            await page.evaluate(() => (location.hash = '#stroom=2&led=2&voeding=12'));
            await page.waitFor(() => document.getElementById('Text4').value === '5');
            assert.deepEqual(await boxes(page), ['2', '2', '12']);
            assert.equal(await page.value('Text5'), localised('5,6', locale));
        },
    },
];
