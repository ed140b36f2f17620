// Debian's Firefox ESR through puppeteer-core over WebDriver BiDi, in a window on a private
// Xvfb: headless, it reports no focus under automation and keys never press a button. The
// language is a preference of the profile, so each language has a browser of its own; a fresh
// browser context per case. `settings`: minimumFontSize, textZoom (per cent, all text) and dark,
// as the profile's preferences.
import puppeteer from 'puppeteer-core';
import { startXvfb } from '../xvfb.mjs';

export async function start(locale, settings = {}) {
    const prefs = { 'intl.accept_languages': locale.locale, 'layout.css.prefers-color-scheme.content-override': settings.dark ? 0 : 1 };
    if (settings.minimumFontSize) prefs['font.minimum-size.x-western'] = settings.minimumFontSize;
    // The system's text scale, taken as text zoom: all text, its sizes in pixels too.
    if (settings.textZoom) Object.assign(prefs, { 'ui.textScaleFactor': settings.textZoom, 'browser.display.os-zoom-behavior': 2 });
    const x = await startXvfb();
    // No session bus, so no desktop portals (see webkit.mjs).
    const browser = await puppeteer.launch({
        browser: 'firefox',
        executablePath: '/usr/bin/firefox-esr',
        headless: false,
        env: { ...process.env, DISPLAY: x.display, MOZ_ENABLE_WAYLAND: '0', WAYLAND_DISPLAY: '', DBUS_SESSION_BUS_ADDRESS: 'disabled:' },
        extraPrefsFirefox: prefs,
    });
    return {
        async open({ viewport }) {
            const context = await browser.createBrowserContext();
            const page = await context.newPage();
            await page.setViewport(viewport);
            const problems = [];
            page.on('console', (message) => message.type() === 'error' && problems.push(message.text()));
            page.on('pageerror', (error) => problems.push(error.message));
            return {
                problems,
                goto: (url) => page.goto(url),
                reload: () => page.reload(),
                evaluate: (fn, ...args) => page.evaluate(fn, ...args),
                mouseClick: (x, y) => page.mouse.click(x, y),
                keyDown: (key) => page.keyboard.down(key),
                keyUp: (key) => page.keyboard.up(key),
                typeText: (text) => page.keyboard.type(text),
                // puppeteer inserts whole texts with execCommand, which no page sees coming (no
                // beforeinput): so one key a code point, as a layout with those keys gives them.
                insertText: (text) => page.keyboard.type(text),
                screenshot: async () => Buffer.from(await page.screenshot()),
                fullScreenshot: (file) => page.screenshot({ path: file, fullPage: true }),
                close: () => context.close(),
            };
        },
        async close() {
            await browser.close();
            await x.stop();
        },
    };
}
