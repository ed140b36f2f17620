// What a case may do with the page, the same in every engine. Each engine's module gives the
// few things only it can (run a function in the page, a real mouse click, a key, a screenshot);
// everything here is built from those, so a case reads the same whatever drives it.
import assert from 'node:assert/strict';
import { decodePng } from './png.mjs';

// Runs a case, and once more in a fresh browser if the engine's own process crashed under it
// (an error with `engineCrashed`, which only the WebKit driver gives): that is the engine's
// failure, not the page's. A second crash fails the case.
export async function pastEngineCrash(t, run) {
    try {
        return await run();
    } catch (error) {
        if (!error.engineCrashed) throw error;
        t.diagnostic(`the engine crashed; the case runs again in a fresh browser: ${error.message}`);
        return run();
    }
}

// Keys are named as KeyboardEvent.key names them ('Enter', ' ', 'a'); a chord joins with '+'.
export function withHelpers(raw, { engine, origin }) {
    const page = {
        ...raw,
        engine,
        evaluate: raw.evaluate,
        value: (id) => raw.evaluate((id) => document.getElementById(id).value, id),
        text: (id) => raw.evaluate((id) => document.getElementById(id).textContent, id),
        attribute: (id, name) => raw.evaluate((id, name) => document.getElementById(id).getAttribute(name), id, name),
        isRed: (id) => raw.evaluate((id) => document.getElementById(id).classList.contains('red'), id),
        shown: (id) => raw.evaluate((id) => document.getElementById(id).getClientRects().length > 0, id),
        focused: () => raw.evaluate(() => document.activeElement?.id ?? null),
        focus: (id) => raw.evaluate((id) => document.getElementById(id).focus(), id),
        // The element's border box in CSS pixels of the viewport.
        box: (id) =>
            raw.evaluate((id) => {
                const r = document.getElementById(id).getBoundingClientRect();
                return { x: r.x, y: r.y, width: r.width, height: r.height };
            }, id),
        // Scrolled into view first, as a person on a small screen does.
        async click(id, { dx, dy } = {}) {
            await raw.evaluate((id) => document.getElementById(id).scrollIntoView({ block: 'nearest', inline: 'nearest' }), id);
            const b = await page.box(id);
            await raw.mouseClick(Math.floor(b.x + (dx ?? b.width / 2)), Math.floor(b.y + (dy ?? b.height / 2)));
        },
        async press(chord) {
            const keys = chord === '+' ? ['+'] : chord.split('+');
            if (raw.press) return raw.press(keys);
            for (const key of keys) await raw.keyDown(key);
            for (const key of keys.reverse()) await raw.keyUp(key);
        },
        // Ctrl+Z, or the engine's own way to the same undo.
        undo: () => (raw.undo ? raw.undo() : page.press('Control+z')),
        // Empties the box as a person does, then types.
        async type(id, typed) {
            await page.click(id);
            await page.press('Control+a');
            await page.press('Backspace');
            if (typed) await raw.typeText(typed);
        },
        async waitFor(check, ...args) {
            for (let i = 0; i < 200; ++i) {
                if (await raw.evaluate(check, ...args)) return;
                await new Promise((resolve) => setTimeout(resolve, 25));
            }
            const said = raw.browserSaid?.();
            throw new Error(`waited in vain for ${check}${said ? `; the browser said: ${said}` : ''}`);
        },
        async paintedColours(points) {
            // WebKit's screenshot does not wait for the frame that shows the last change.
            await raw.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
            const image = decodePng(await raw.screenshot());
            return points.map(([x, y]) => image.colourAt(x, y));
        },
        // Every file the page fetched, by path, as often as it was fetched.
        fetched: () =>
            raw.evaluate(() => performance.getEntriesByType('resource').map((e) => e.name)),
        async checkClean() {
            const offOrigin = (await page.fetched()).filter((url) => !url.startsWith(origin));
            assert.deepEqual(offOrigin, [], 'no request leaves the origin');
            assert.deepEqual(raw.problems, [], 'no console error, page error or policy violation');
        },
    };
    return page;
}
