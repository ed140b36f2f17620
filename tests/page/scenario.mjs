// What the layout and accessibility tests share: the page opened in one engine under a person's
// settings, and the text settings that no engine's automation reaches.
import { withHelpers } from './driver.mjs';

export const engine = process.env.RINGOLO_ENGINE ?? 'chromium';
const { start } = await import(`./engines/${engine}.mjs`);

// The settings each engine takes at its start. Chromium and WebKitGTK have no text zoom of
// their own beyond the default font size, which is what their font size setting changes.
function engineSettings({ minimumFontSize, textZoom, dark }) {
    if (engine === 'firefox') return { minimumFontSize, textZoom, dark };
    return { minimumFontSize, defaultFontSize: textZoom && (16 * textZoom) / 100, dark };
}

export async function startBrowser(settings = {}) {
    return start({ name: 'nl', locale: 'nl-NL', separator: ',' }, engineSettings(settings));
}

export async function openPage(browser, server, { viewport, mobile = false }) {
    const raw = await browser.open({ viewport, mobile: mobile && engine === 'chromium' });
    const page = withHelpers(raw, { engine, origin: server.origin });
    try {
        await page.goto(server.url);
        await page.waitFor(() => 'shown' in document.documentElement.dataset);
    } catch (error) {
        await raw.close();
        throw error;
    }
    return page;
}

// WCAG's text spacing: line height 1.5, paragraphs 2 em apart, letters 0.12 em, words 0.16 em,
// as a reader's bookmarklet or extension adds it once the page has loaded: a style sheet of its
// own, and no resize.
export async function applyTextSpacing(page) {
    await page.evaluate(() => {
        const sheet = new CSSStyleSheet();
        sheet.replaceSync(`* { line-height: 1.5 !important; letter-spacing: 0.12em !important; word-spacing: 0.16em !important; }
                           p { margin-bottom: 2em !important; }`);
        document.adoptedStyleSheets = [...document.adoptedStyleSheets, sheet];
    });
}
