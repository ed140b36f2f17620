// Debian's WebKitGTK: MiniBrowser through WebKitWebDriver, a W3C WebDriver server, in a window on
// a private Xvfb. WebKitGTK takes the browser's language from the C locale, so each language has
// a driver of its own, started under that locale compiled into a folder of the test's own. A
// fresh session, and so a fresh browser, per case. Classic WebDriver reports no console
// messages, so the cases cannot check for console errors here. `settings`: minimumFontSize and
// defaultFontSize (WebKitSettings, from MiniBrowser's configuration file), dark (its dark mode).
// Its window is never narrower than its toolbar, 447 px.
// Under load WebKitGTK's web process now and then crashes, even on about:blank, and the driver
// deletes the session "because of page crash or hang"; once the driver itself ended. Such an
// error carries `engineCrashed`, so that the case is run again in a fresh browser (driver.mjs,
// pastEngineCrash), with a fresh driver if it ended. A page that really hangs fails again there.
import { execFileSync } from 'node:child_process';
import { once } from 'node:events';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { descendants } from '../processes.mjs';
import { onPort, startServer } from '../site.mjs';
import { startXvfb } from '../xvfb.mjs';

const miniBrowser = '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';
const keyCodes = {
    Enter: '\uE007', Escape: '\uE00C', Tab: '\uE004', Backspace: '\uE003', Delete: '\uE017', End: '\uE010',
    Home: '\uE011', Control: '\uE009', Shift: '\uE008', ArrowLeft: '\uE012', ArrowRight: '\uE014',
};
const webdriverKey = (key) => keyCodes[key] ?? key;

export async function start(locale, settings = {}) {
    const posix = `${locale.locale.replace('-', '_')}.UTF-8`;
    const locales = fs.mkdtempSync(path.join(os.tmpdir(), 'ringolo-locales-'));
    execFileSync('localedef', ['-i', posix.replace('.UTF-8', ''), '-f', 'UTF-8', path.join(locales, posix)]);
    const config = path.join(locales, 'MiniBrowser.ini');
    const webSettings = { 'minimum-font-size': settings.minimumFontSize, 'default-font-size': settings.defaultFontSize };
    fs.writeFileSync(config, ['[websettings]', ...Object.entries(webSettings).filter(([, v]) => v).map(([k, v]) => `${k}=${v}`), ''].join('\n'));
    const browserArgs = ['--automation', `--config=${config}`, ...(settings.dark ? ['--dark-mode'] : [])];
    const x = await startXvfb();
    // The driver, started again if it died: a case then gets a fresh one. MiniBrowser, started
    // by the driver, says on the driver's stderr when its web process died.
    let driver;
    let browserSaid = '';
    const exited = () => driver.process.exitCode !== null || driver.process.signalCode !== null;
    async function call(method, where, body) {
        const started = Date.now();
        const said = () => `WebDriver ${method} ${where} ${body ? JSON.stringify(body).slice(0, 200) : ''}`;
        // A browser that stops answering fails the case instead of hanging the run.
        const response = await fetch(driver.origin + where, {
            method,
            headers: { 'content-type': 'application/json' },
            body: body && JSON.stringify(body),
            signal: AbortSignal.timeout(30_000),
        }).catch(async (error) => {
            // No answer in time: the browser hangs. It and its driver go, and the next case
            // starts both afresh.
            const hung = error.name === 'TimeoutError';
            if (hung) end();
            if (!exited()) await Promise.race([once(driver.process, 'exit'), new Promise((resolve) => setTimeout(resolve, 500))]);
            const gone = exited() ? `; the driver had ended (${driver.process.exitCode ?? driver.process.signalCode})` : '';
            throw Object.assign(new Error(`${said()}: ${error.message} after ${Date.now() - started} ms${gone}`), { engineCrashed: hung || exited() });
        });
        const answer = await response.json();
        if (!response.ok) throw new Error(`${said()}: ${JSON.stringify(answer.value)} after ${Date.now() - started} ms`);
        return answer.value;
    }
    // The driver and the browsers it started.
    function end() {
        for (const p of descendants(driver.process.pid)) process.kill(p.pid, 'SIGKILL');
        driver.process.kill('SIGKILL');
    }
    async function launch() {
        // No session bus: on one the browser starts the desktop portals, which share one mount in
        // the home folder across every test's bus and, once one ends badly, stall each browser 25 s.
        const env = { DISPLAY: x.display, LOCPATH: locales, LC_ALL: posix, LANG: posix, LANGUAGE: '', WAYLAND_DISPLAY: '', GDK_BACKEND: 'x11', DBUS_SESSION_BUS_ADDRESS: 'disabled:' };
        driver = await onPort(undefined, (port) => startServer('/usr/bin/WebKitWebDriver', [`--port=${port}`, '--host=127.0.0.1'], { port, env }));
        driver.process.stderr.setEncoding('utf8').on('data', (chunk) => (browserSaid += chunk));
    }
    await launch();
    return {
        get driverPid() {
            return driver.process.pid;
        },
        async open({ viewport }) {
            if (exited()) await launch();
            const { sessionId } = await call('POST', '/session', {
                capabilities: { alwaysMatch: { 'webkitgtk:browserOptions': { binary: miniBrowser, args: browserArgs } } },
            });
            const saidBefore = browserSaid.length;
            const crashed = () => browserSaid.slice(saidBefore).includes('WebProcess CRASHED');
            const session = (method, where, body) =>
                call(method, `/session/${sessionId}${where}`, body).catch(async (error) => {
                    // The browser's line about its web process may come just after the driver's answer.
                    for (let i = 0; !error.engineCrashed && !crashed() && i < 20; ++i)
                        await new Promise((resolve) => setTimeout(resolve, 50));
                    const after = await call('GET', `/session/${sessionId}/title`).then(() => 'still there', (e) => e.message);
                    const said = browserSaid.slice(saidBefore).trim();
                    throw Object.assign(new Error(`${error.message}; the session then: ${after}${said ? `; the browser said: ${said}` : ''}`),
                        { engineCrashed: error.engineCrashed || crashed() || after.includes('page crash or hang') });
                });
            const evaluate = (fn, ...args) =>
                session('POST', '/execute/sync', { script: `return (${fn}).apply(null, arguments)`, args });
            const keys = (actions) => session('POST', '/actions', { actions: [{ type: 'key', id: 'keyboard', actions }] });
            // The window's frame takes part of its size: size it so the viewport is as asked.
            const outer = await session('GET', '/window/rect');
            const [innerWidth, innerHeight] = await evaluate(() => [innerWidth, innerHeight]);
            await session('POST', '/window/rect', {
                width: viewport.width + outer.width - innerWidth,
                height: viewport.height + outer.height - innerHeight,
            });
            return {
                problems: [],
                // What the browser printed since this session began, for a failure's message.
                browserSaid: () => browserSaid.slice(saidBefore).trim(),
                goto: (url) => session('POST', '/url', { url }),
                reload: () => session('POST', '/refresh', {}),
                evaluate,
                mouseClick: (x, y) =>
                    session('POST', '/actions', {
                        actions: [{
                            type: 'pointer', id: 'mouse', parameters: { pointerType: 'mouse' },
                            actions: [
                                { type: 'pointerMove', origin: 'viewport', x: Math.round(x), y: Math.round(y), duration: 0 },
                                { type: 'pointerDown', button: 0 },
                                { type: 'pointerUp', button: 0 },
                            ],
                        }],
                    }),
                // A chord in one sequence: the driver need not keep keys down between calls.
                press: (chord) =>
                    keys([...chord.map((k) => ({ type: 'keyDown', value: webdriverKey(k) })),
                          ...chord.reverse().map((k) => ({ type: 'keyUp', value: webdriverKey(k) }))]),
                keyDown: (key) => keys([{ type: 'keyDown', value: webdriverKey(key) }]),
                keyUp: (key) => keys([{ type: 'keyUp', value: webdriverKey(key) }]),
                typeText: (text) => keys([...text].flatMap((c) => [{ type: 'keyDown', value: c }, { type: 'keyUp', value: c }])),
                // WebDriver inserts no text at once: one key a character, as a layout with that key gives it.
                insertText: (text) =>
                    keys([...text].flatMap((c) => [{ type: 'keyDown', value: c }, { type: 'keyUp', value: c }])),
                // WebDriver's keys never pass through GTK's key bindings, where Ctrl+Z is: the
                // editor's own undo, the one Ctrl+Z runs.
                undo: () => evaluate(() => document.execCommand('undo')),
                screenshot: async () => Buffer.from(await session('GET', '/screenshot'), 'base64'),
                close: () => session('DELETE', ''),
            };
        },
        async close() {
            await driver.stop();
            await x.stop();
            fs.rmSync(locales, { recursive: true, force: true });
        },
    };
}
