// The web page in Debian's Chromium, as a person uses it, under a Dutch and an English browser.
// Usage: node --test page.test.mjs   (RINGOLO_SITE: the built site folder)
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { launch, launchPersistent, serve } from './site.mjs';

const siteDir = process.env.RINGOLO_SITE;
assert.ok(siteDir, 'RINGOLO_SITE names the built site');

const locales = [
    { name: 'nl', locale: 'nl-NL', separator: ',' },
    { name: 'en', locale: 'en-US', separator: '.' },
];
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

let server;
let browser;
const offOrigin = [];
before(async () => {
    server = await serve(siteDir);
    browser = await launch();
});
after(async () => {
    await browser?.close();
    await server?.stop();
});

// A fresh browser profile per case; every request is checked to stay on the page's origin and
// every console error or CSP violation fails the case.
async function open(locale, { viewport = { width: 800, height: 600 }, url = server.url } = {}) {
    const context = await browser.newContext({ locale: locale.locale, viewport });
    const page = await context.newPage();
    const problems = [];
    page.on('request', (request) => {
        if (!request.url().startsWith(server.origin)) offOrigin.push(request.url());
    });
    page.on('console', (message) => message.type() === 'error' && problems.push(message.text()));
    page.on('pageerror', (error) => problems.push(error.message));
    await page.goto(url);
    await page.waitForSelector('html[data-shown]');
    page.problems = problems;
    page.done = async () => {
        assert.deepEqual(problems, []);
        await context.close();
    };
    return page;
}

const value = (page, id) => page.locator(`#${id}`).inputValue();
const text = (page, id) => page.locator(`#${id}`).textContent();
const fill = (page, id) => page.locator(`#${id}`).getAttribute('data-fill');
const isRed = (page, id) => page.locator(`#${id}`).evaluate((e) => e.classList.contains('red'));
const shown = (page, id) => page.locator(`#${id}`).isVisible();

async function type(page, id, typed) {
    await page.locator(`#${id}`).click();
    await page.keyboard.press('Control+A');
    await page.keyboard.press('Backspace');
    await page.keyboard.type(typed);
}

async function typeAll(page, texts, locale) {
    for (let i = 0; i < 3; ++i) await type(page, inputs[i], localised(texts[i], locale));
}

// The message box's title, text and buttons, or null when none opened.
async function messageShown(page) {
    const dialog = page.locator('#Message');
    if (!(await dialog.evaluate((d) => d.open))) return null;
    return {
        title: await text(page, 'MessageTitle'),
        text: await text(page, 'MessageText'),
        buttons: await dialog.locator('button').count(),
        modal: await dialog.evaluate((d) => d.matches(':modal')),
    };
}

async function closeMessage(page) {
    await page.locator('#MessageOk').click();
    assert.equal(await messageShown(page), null);
}

// Colours as painted, read back from a screenshot of the page (decoded by a page of its own,
// since the Ringolo page's CSP rightly allows no data: images).
async function paintedColours(page, points) {
    const png = (await page.screenshot()).toString('base64');
    const probe = await page.context().newPage();
    const found = await probe.evaluate(
        async ([data, at]) => {
            const bytes = Uint8Array.from(atob(data), (c) => c.charCodeAt(0));
            const bitmap = await createImageBitmap(new Blob([bytes], { type: 'image/png' }));
            const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
            const context = canvas.getContext('2d');
            context.drawImage(bitmap, 0, 0);
            return at.map(([x, y]) => {
                const [r, g, b] = context.getImageData(x, y, 1, 1).data;
                return '#' + [r, g, b].map((v) => v.toString(16).padStart(2, '0')).join('').toUpperCase();
            });
        },
        [png, points],
    );
    await probe.close();
    return found;
}

// Inside a shape, clear of its border and of a stripe in its middle.
async function insidePoint(page, id) {
    const box = await page.locator(`#${id}`).boundingBox();
    return [Math.floor(box.x + 2), Math.floor(box.y + box.height / 2)];
}

async function ringsPainted(page, ids) {
    return paintedColours(page, await Promise.all(ids.map((id) => insidePoint(page, id))));
}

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
    Label19: [280, 312, 97, 41], Label5: [168, 328], Shape1: [64, 272, 81, 25],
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

for (const locale of locales) {
    describe(`page, ${locale.name}`, () => {
        test('initial state', async () => {
            const page = await open(locale);
            assert.equal(await page.title(), 'Ringolo V1.1');
            assert.equal(await page.locator('html').getAttribute('lang'), 'nl');
            for (const [id, expected] of Object.entries(initialTexts)) {
                const shownText = id.startsWith('Text') ? await value(page, id) : await text(page, id);
                assert.equal(shownText, localised(expected, locale), id);
            }
            const form = await page.locator('#Form1').boundingBox();
            for (const [id, expected] of Object.entries(initialGeometry)) {
                const box = await page.locator(`#${id}`).boundingBox();
                const actual = [box.x - form.x, box.y - form.y, box.width, box.height];
                assert.deepEqual(actual.slice(0, expected.length), expected, id);
            }
            assert.deepEqual([form.width, form.height], [371, 353]);
            const fills = await Promise.all(['Shape1', 'Shape2', 'Shape3', 'Shape4', 'Shape5', 'Shape6', 'Shape7', 'Shape9'].map((id) => fill(page, id)));
            assert.deepEqual(fills, ['body', 'green', 'blue', 'brown', 'gold', 'wire', 'wire', 'yellow'].map((c) => colours[c]));
            assert.equal(await shown(page, 'Shape8'), false);
            assert.equal(await page.evaluate(() => document.activeElement.id), 'Text1');
            const faces = await page.evaluate(() =>
                [...document.fonts].filter((f) => f.status === 'loaded').map((f) => `${f.family} ${f.weight} ${f.style}`).sort());
            // Chromium writes the family with its quotes or without, depending on its version.
            assert.deepEqual(faces.map((f) => f.replaceAll('"', '')), ['Ringolo Sans 400 normal', 'Ringolo Sans 700 italic', 'Ringolo Sans 700 normal']);
            await page.done();
        });

        test('boxes and the resistor are described for screen readers', async () => {
            const page = await open(locale);
            for (const [prompt, box, unit] of rows) {
                const name = await text(page, prompt);
                assert.equal(await page.getByRole('textbox', { name, exact: true }).getAttribute('id'), box);
                assert.equal(await page.locator(`#${box}`).getAttribute('aria-describedby'), unit);
            }
            const resistor = page.getByRole('img', { name: 'Weerstand', exact: true });
            const description = async () =>
                text(page, await resistor.getAttribute('aria-describedby'));
            assert.equal(await description(), 'groen, blauw, bruin, goud');
            await typeAll(page, ['2', '2', '12'], locale);
            await page.locator('#Command1').click();
            assert.equal(await description(), 'groen, blauw, rood, goud');
            assert.equal(await resistor.getAttribute('title'), 'groen, blauw, rood, goud');
            for (const caption of ['5% (tolerantie)', 'Korvanti maakt het'])
                assert.equal(await page.getByRole('button', { name: caption, exact: true }).count(), 1);
            await page.done();
        });

        for (const c of calculations) {
            test(`calculation: ${c.name}`, async () => {
                const page = await open(locale);
                // A gold stripe from an earlier calculation must not survive this one.
                await typeAll(page, ['20', '2', '2,02'], locale);
                await page.locator('#Command1').click();
                assert.equal(await shown(page, 'Shape8'), true);

                await typeAll(page, c.typed, locale);
                await page.locator('#Command1').click();
                assert.equal(await messageShown(page), null);
                for (let i = 0; i < 3; ++i) {
                    assert.equal(await value(page, inputs[i]), localised(c.inputs[i], locale));
                    assert.equal(await isRed(page, inputs[i]), false);
                }
                for (let i = 0; i < 4; ++i)
                    assert.equal(await value(page, results[i]), localised(c.results[i], locale));
                assert.equal(await text(page, 'Label13'), c.unit);
                assert.equal(await text(page, 'Label15'), c.unit);
                const rings = c.rings.map((name) => colours[name]);
                assert.deepEqual(await Promise.all(['Shape2', 'Shape3', 'Shape4'].map((id) => fill(page, id))), rings);
                assert.deepEqual(await ringsPainted(page, ['Shape2', 'Shape3', 'Shape4', 'Shape5']), [...rings, colours.gold]);
                assert.equal(await shown(page, 'Shape8'), c.stripe !== null);
                if (c.stripe) {
                    const stripe = await page.locator('#Shape8').boundingBox();
                    const centre = [Math.floor(stripe.x + stripe.width / 2), Math.floor(stripe.y + stripe.height / 2)];
                    assert.deepEqual(await paintedColours(page, [centre]), [colours[c.stripe]]);
                }
                await page.done();
            });
        }

        for (const r of refusals) {
            test(`refusal: ${r.name}`, async () => {
                const page = await open(locale);
                await typeAll(page, r.typed, locale);
                await page.locator('#Command1').click();
                assert.deepEqual(await messageShown(page), {
                    title: 'Ringolo', text: r.message ?? refusedMessage, buttons: 1, modal: true,
                });
                for (let i = 0; i < 3; ++i) {
                    assert.equal(await value(page, inputs[i]), localised(r.inputs[i], locale));
                    for (const id of rows[i]) assert.equal(await isRed(page, id), r.red[i], id);
                }
                const redRow = r.red.indexOf(true);
                if (redRow >= 0) {
                    const [colour] = await page.locator(`#${rows[redRow][0]}`).evaluate((e) => [getComputedStyle(e).color]);
                    assert.equal(colour, 'rgb(255, 0, 0)');
                }
                // The window takes no input while the message is open.
                await assert.rejects(page.locator('#Command1').click({ timeout: 300 }));
                await closeMessage(page);
                assert.deepEqual(await Promise.all(results.map((id) => value(page, id))), ['495', '560', '17,7', '175'].map((t) => localised(t, locale)));
                assert.equal(await text(page, 'Label13'), 'Ohm');
                assert.deepEqual(await ringsPainted(page, ['Shape2', 'Shape3', 'Shape4']), ['green', 'blue', 'brown'].map((n) => colours[n]));
                await page.done();
            });
        }

        test('a corrected click turns the rows black again', async () => {
            const page = await open(locale);
            await type(page, 'Text2', '12');
            await page.locator('#Command1').click();
            await closeMessage(page);
            await type(page, 'Text2', '2');
            await page.locator('#Command1').click();
            assert.equal(await messageShown(page), null);
            for (const row of rows) for (const id of row) assert.equal(await isRed(page, id), false, id);
            const [colour] = await page.locator('#Label9').evaluate((e) => [getComputedStyle(e).color]);
            assert.equal(colour, 'rgb(0, 0, 0)');
            assert.equal(await value(page, 'Text4'), '500');
            await page.done();
        });

        test('tolerance toggle', async () => {
            const page = await open(locale);
            const caption = page.locator('#Label5');
            const fivePercentWidth = (await caption.boundingBox()).width;
            const line = await page.locator('#Line4').boundingBox();
            await page.locator('#Shape5').click({ force: true }); // the ring itself does nothing
            assert.equal(await fill(page, 'Shape5'), colours.gold);

            await caption.click();
            assert.equal(await fill(page, 'Shape5'), colours.silver);
            assert.equal(await fill(page, 'Shape9'), colours.white);
            assert.deepEqual(await ringsPainted(page, ['Shape5']), [colours.silver]);
            assert.equal(await caption.textContent(), '10% (tolerantie)');
            assert.ok((await caption.boundingBox()).width > fivePercentWidth);

            await page.locator('#Command1').click(); // a calculation leaves the tolerance alone
            assert.equal(await fill(page, 'Shape5'), colours.silver);

            await caption.press('Enter'); // a real button: the keyboard presses it too
            assert.equal(await fill(page, 'Shape5'), colours.gold);
            assert.equal(await fill(page, 'Shape9'), colours.yellow);
            assert.equal(await caption.textContent(), '5% (tolerantie)');
            assert.equal((await caption.boundingBox()).width, fivePercentWidth);
            assert.deepEqual(await page.locator('#Line4').boundingBox(), line);
            await page.done();
        });

        test('credit message', async () => {
            const page = await open(locale);
            const everything = () => page.locator('#Form1').evaluate((form) => form.innerHTML + [...form.querySelectorAll('input')].map((i) => i.value));
            const before = await everything();
            for (let i = 0; i < 2; ++i) {
                await page.locator('#Label19').click();
                assert.deepEqual(await messageShown(page), {
                    title: 'Ringolo', text: 'Als je je LEDjes sloopt, dan is het je eigen schuld!', buttons: 1, modal: true,
                });
                await page.keyboard.press(i === 0 ? 'Escape' : 'Enter');
                assert.equal(await messageShown(page), null);
            }
            assert.equal(await everything(), before);
            await page.done();
        });

        test('typing limit', async () => {
            const page = await open(locale);
            for (const id of inputs) {
                await type(page, id, '12345678');
                assert.equal(await value(page, id), '1234567');
            }
            // A longer text that the program writes back is shown whole, and can be shortened.
            await type(page, 'Text3', '1E14');
            await type(page, 'Text2', '2');
            await page.locator('#Command1').click();
            assert.equal(await value(page, 'Text3'), '100000000000000');
            await page.locator('#Text3').click();
            await page.keyboard.press('End');
            await page.keyboard.press('Backspace');
            await page.keyboard.type('5');
            assert.equal(await value(page, 'Text3'), '10000000000000');
            await page.done();
        });

        test('result boxes are read-only but copyable', async () => {
            const page = await open(locale);
            for (const id of results) {
                const before = await value(page, id);
                await page.locator(`#${id}`).click();
                await page.keyboard.type('9');
                await page.keyboard.press('Backspace');
                assert.equal(await value(page, id), before);
                await page.keyboard.press('Control+A');
                await page.keyboard.press('Control+C');
                await type(page, 'Text1', '');
                await page.keyboard.press('Control+V');
                assert.equal(await value(page, 'Text1'), before);
            }
            await page.done();
        });

        test('Tab order, Enter and Space', async () => {
            const page = await open(locale);
            const focused = () => page.evaluate(() => document.activeElement.id);
            assert.equal(await focused(), 'Text1');
            for (const next of ['Text2', 'Text3', 'Command1', 'Label19', 'Label5']) {
                await page.keyboard.press('Tab');
                assert.equal(await focused(), next);
            }
            await type(page, 'Text1', '2');
            await page.keyboard.press('Enter');
            assert.equal(await messageShown(page), null);
            assert.equal(await value(page, 'Text4'), '495'); // not calculated

            await page.locator('#Command1').focus();
            await page.keyboard.press('Space');
            assert.equal(await value(page, 'Text4'), localised('4,95', locale));
            await page.done();
        });

        test('a phone-sized screen shows the whole window without scrolling sideways', async () => {
            const page = await open(locale, { viewport: { width: 360, height: 640 } });
            const fits = await page.evaluate(() => {
                const root = document.documentElement;
                const form = document.getElementById('Form1').getBoundingClientRect();
                // A label's box may reach past the window, as on the desktop; its text may not.
                const extent = (e) => {
                    if (!e.matches('.label')) return e.getBoundingClientRect();
                    const range = document.createRange();
                    range.selectNodeContents(e);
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
            await page.locator('#Command1').click();
            assert.equal(await value(page, 'Text5'), localised('5,6', locale));
            await page.done();
        });
    });
}

describe('page, offline and installable', () => {
    test('Chromium reports no installability errors', async () => {
        // A profile of its own: Chromium installs nothing from an incognito one.
        const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'ringolo-profile-'));
        const context = await launchPersistent(profile);
        const page = context.pages()[0] ?? (await context.newPage());
        await page.goto(server.url);
        await page.waitForSelector('html[data-shown]');
        await page.evaluate(() => navigator.serviceWorker.ready);
        const cdp = await context.newCDPSession(page);
        const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
        assert.deepEqual(installabilityErrors, []);
        const manifest = await (await page.request.get(new URL('manifest.webmanifest', server.url).href)).json();
        assert.equal(manifest.name, 'Ringolo');
        assert.deepEqual(manifest.icons.map((i) => i.sizes), ['192x192', '512x512']);
        await context.close();
        fs.rmSync(profile, { recursive: true, force: true });
    });

    test('after one visit the page loads and calculates with the server stopped', async (t) => {
        const own = await serve(siteDir);
        // A failed check must not leave the server running: the test run would never end.
        t.after(() => own.stop());
        const context = await browser.newContext({ locale: 'nl-NL' });
        t.after(() => context.close());
        const page = await context.newPage();
        await page.goto(own.url);
        await page.waitForSelector('html[data-shown]');
        await page.evaluate(() => navigator.serviceWorker.ready);
        const cached = await page.evaluate(async () => {
            const names = await caches.keys();
            const cache = await caches.open(names[0]);
            return { names, files: (await cache.keys()).map((r) => new URL(r.url).pathname.slice(1)).sort() };
        });
        assert.match(cached.names.join(), new RegExp(`^ringolo ${own.url} [0-9a-f]{16}$`));
        const site = fs.readdirSync(siteDir, { recursive: true, withFileTypes: true })
            .filter((e) => e.isFile())
            .map((e) => path.relative(siteDir, path.join(e.parentPath ?? e.path, e.name)));
        // Every file of the page but the worker's own script, which the browser keeps itself;
        // not the compressed copies nor the faces' licence and note.
        const pageFiles = site.filter((file) => file !== 'sw.js' && !/\.(br|gz|txt)$/.test(file));
        assert.deepEqual(cached.files, ['', ...pageFiles.filter((file) => file !== 'index.html')].sort());
        await own.stop();
        await page.reload();
        await page.waitForSelector('html[data-shown]');
        await typeAll(page, ['2', '2', '12'], locales[0]);
        await page.locator('#Command1').click();
        assert.equal(await value(page, 'Text5'), '5,6');
        assert.equal(await text(page, 'Label15'), 'Kilo Ohm');
    });

    test('no request left the page\'s origin', () => {
        assert.deepEqual(offOrigin, []);
    });
});
