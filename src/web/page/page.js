// The window's behaviour in the page: the three click handlers, as on the desktop. The window
// itself is already in the HTML; the rules are in ringolo.wasm, and this file only applies what
// they return to the controls.
'use strict';

(() => {
    const $ = (id) => document.getElementById(id);

    // Asked for once the window is first painted, so that the first paint waits for the HTML,
    // the style and this script alone (on a phone's slow network every request begun before it
    // delays it); a click or an edit made before the module is there waits for it. The module
    // is not preloaded by the HTML: WebKit never hands a preloaded response to fetch() and would
    // fetch it twice.
    const painted = new Promise((resolve) => {
        if (!PerformanceObserver.supportedEntryTypes?.includes('paint')) return addEventListener('load', resolve, { once: true });
        new PerformanceObserver((list, observer) => {
            observer.disconnect();
            resolve();
        }).observe({ type: 'paint', buffered: true });
    });
    const moduleScript = painted.then(() => import('./ringolo-module.js'));
    const moduleBytes = painted.then(() => fetch('ringolo.wasm'));

    // The browser's language decides the decimal separator, as the locale does on the desktop.
    // The first use of Intl costs some 20 ms, so it runs while the module compiles.
    function decimalSeparator() {
        try {
            const parts = new Intl.NumberFormat(navigator.language).formatToParts(1.5);
            return parts.find((p) => p.type === 'decimal')?.value ?? ',';
        } catch {
            return ',';
        }
    }

    // The window's own boxes; the panel's are its own (below).
    const boxes = [...document.querySelectorAll('#Form1 > input')];
    const inputBoxes = boxes.filter((box) => !box.readOnly);
    const resultBoxes = boxes.filter((box) => box.readOnly);
    const unitOf = (box) => $(box.getAttribute('aria-describedby'));
    const inputRows = inputBoxes.map((box) => [box.labels[0], box, unitOf(box)]);
    const resultUnits = resultBoxes.slice(0, 2).map(unitOf);
    const shapes = [...document.querySelectorAll('#Form1 > .shape')];
    const colourCode = $('ColourCode');
    const rings = ['Shape2', 'Shape3', 'Shape4', 'Shape5'].map($);
    const multiplierStripe = $('Shape8');
    const toleranceStripe = $('Shape9');
    const toleranceCaption = $('Label5');
    const message = $('Message');
    // A caption's text: the build put it in a box of its own (.text) that follows its size.
    const textOf = (control) => control.querySelector('.text');

    // The build wrote the initial texts through formatNumber with a decimal comma; once the
    // module is there it writes them with the browser's separator, where nobody typed yet.
    const initialTexts = new Map(boxes.map((box) => [box, box.value]));

    // The first box has the focus with the cursor after its text, as on the desktop.
    const first = document.querySelector('#Form1 input[autofocus]');
    first.focus();
    first.setSelectionRange(first.value.length, first.value.length);

    async function loadModule() {
        const [{ RingoloModule }, response] = await Promise.all([moduleScript, moduleBytes]);
        if (!response.ok) throw new Error(`ringolo.wasm: ${response.status}`);
        // Hosts that do not serve application/wasm cannot stream; the bytes work everywhere.
        const streams = response.headers.get('Content-Type') === 'application/wasm';
        const loading = RingoloModule.load(streams ? response : await response.arrayBuffer());
        const ringolo = await loading;
        ringolo.setSeparator(separator);
        for (const box of boxes)
            if (box.value === initialTexts.get(box)) box.value = ringolo.format(Number(box.dataset.number));
        return ringolo;
    }
    // While the module's bytes arrive and compile.
    const separator = decimalSeparator();
    const module = loadModule();
    // Once loaded, a click runs at once, start to end, as on the desktop. Before, the window
    // takes no input until the module is there and the click has run, as the desktop's takes
    // none while a click runs: so it runs once, on the boxes as they were clicked, and no other
    // click (a message's, a second calculation's) comes between.
    // Without the module (not found, broken, blocked) the page cannot calculate: the results the
    // build wrote go, so they never stand beside other inputs, and a click says why.
    let loaded = null;
    let unavailable = false;
    module.then(
        (ringolo) => {
            loaded = ringolo;
            performance.mark('ringolo-module');
        },
        () => {
            unavailable = true;
            for (const box of resultBoxes) box.value = '';
        },
    );
    const sayUnavailable = () => showMessage(message.dataset.moduleUnavailable);
    const form = $('Form1');
    function withModule(handler) {
        return () => {
            if (loaded) return handler(loaded);
            if (unavailable) return sayUnavailable();
            if (form.inert) return;
            const focused = document.activeElement;
            form.inert = true;
            // The focus goes back without moving the page: the click scrolls to its results.
            const resume = () => {
                form.inert = false;
                focused?.focus({ preventScroll: true });
            };
            module.then(
                (ringolo) => {
                    resume();
                    handler(ringolo);
                },
                () => {
                    resume();
                    sayUnavailable();
                },
            );
        };
    }

    const fillOf = (shape) => parseInt(shape.dataset.fill.slice(1), 16);
    function setFill(shape, colour) {
        if (shape.dataset.fill === colour) return;
        shape.dataset.fill = colour;
        shape.style.backgroundColor = colour;
    }

    // The colour code in words for screen readers, and as the picture's tooltip.
    function describePicture(ringolo) {
        const code = ringolo.describe(rings.map(fillOf));
        if (colourCode.textContent === code) return;
        colourCode.textContent = code;
        for (const shape of shapes) shape.title = code;
    }

    // Modal, titled "Ringolo", one OK button; the window takes no input while it is open.
    function showMessage(text) {
        $('MessageText').textContent = text;
        message.showModal();
    }
    const ok = $('MessageOk');
    ok.addEventListener('click', () => message.close());
    // OK stays the default button wherever the box is clicked, so Enter and Space still close it.
    message.addEventListener('mousedown', (event) => event.target !== ok && event.preventDefault());

    function onCalculateClicked(ringolo) {
        const texts = inputBoxes.map((box) => box.value);
        const outcome = ringolo.click(texts);
        // The panel calculates with these; with a refusal it stays empty until the next one.
        clickedTexts = texts;
        if (panelOpen) updatePanel(ringolo);
        inputBoxes.forEach((box, i) => {
            const rewritten = outcome.rewritten[i];
            if (rewritten !== null && box.value !== rewritten) box.value = rewritten;
            for (const control of inputRows[i]) control.classList.toggle('red', outcome.red[i]);
        });
        if (!outcome.result) {
            showMessage(outcome.message);
            return;
        }
        const result = outcome.result;
        for (const unit of resultUnits) if (unit.textContent !== result.unit) textOf(unit).textContent = result.unit;
        result.rings.forEach((colour, i) => setFill(rings[i], colour));
        if (result.stripe !== null) setFill(multiplierStripe, result.stripe);
        multiplierStripe.hidden = result.stripe === null;
        result.texts.forEach((text, i) => resultBoxes[i].value !== text && (resultBoxes[i].value = text));
        describePicture(ringolo);
    }

    function onToleranceLabelClicked(ringolo) {
        const look = ringolo.tolerance(fillOf(rings[3]));
        setFill(rings[3], look.ring);
        setFill(toleranceStripe, look.stripe);
        textOf(toleranceCaption).textContent = look.caption;
        describePicture(ringolo);
        if (panelOpen) updatePanel(ringolo);
    }

    // ---- The "Meer" panel -----------------------------------------------------------------------
    // Its markup is in the page, hidden; the first opening reads what was remembered and wires
    // it. It calculates with the texts of the last Bereken (at first the window's own, whose
    // results it shows), the series, the count and the tolerance caption's state.
    const panel = $('MorePanel');
    const panelToggle = $('More');
    const seriesBox = $('Series');
    const countBox = $('LedCount');
    const countRow = [countBox.labels[0], countBox];
    const moreMessage = $('MoreMessage');
    const panelOutputs = [...panel.querySelectorAll('[readonly]')];
    const panelUnits = panelOutputs.map((output) => $(output.getAttribute('aria-describedby'))).filter(Boolean);
    const panelShapes = [...panel.querySelectorAll('.shape')];
    const panelPicture = panel.querySelector('[role="img"]');
    const ringPlacesOf = JSON.parse(panelPicture.dataset.ringPlaces);
    const ringPlaces = [1, 2, 3, 4, 5].map((n) => [$(`AboveRing${n}`), $(`AboveStripe${n}`)]);
    const initialToleranceRing = rings[3].dataset.fill;
    let clickedTexts = null; // the window's initial texts until the first Bereken
    let panelOpen = false;
    let panelBuilt = false;
    const stored = { series: 'ringolo.series', count: 'ringolo.leds' };

    // Storage may be missing, refused, full or hold anyone's text: it is only ever read as text.
    function recall(key) {
        try {
            const value = localStorage.getItem(key);
            return typeof value === 'string' ? value : null;
        } catch {
            return null;
        }
    }
    function remember(key, value) {
        try {
            localStorage.setItem(key, value);
        } catch {
            // Not kept: the panel works as it is.
        }
    }

    // A series' name from anyone: one of the choices, else the description's first choice.
    function chooseSeries(name) {
        const option = [...seriesBox.options].find((o) => o.value === name) ?? [...seriesBox.options].find((o) => o.defaultSelected);
        seriesBox.value = option.value;
    }
    // A count from anyone goes in as a paste into the emptied box would.
    const putCount = (ringolo, text) =>
        (countBox.value = ringolo.edit('', 0, 0, text, Number(countBox.dataset.limit), true).text);

    function buildPanel(ringolo) {
        panelBuilt = true;
        const series = recall(stored.series);
        if (series !== null) chooseSeries(series);
        const count = recall(stored.count);
        if (count !== null) putCount(ringolo, count);
        seriesBox.addEventListener('change', withModule((r) => {
            remember(stored.series, seriesBox.value);
            updatePanel(r);
            sharePanel();
        }));
        countBox.addEventListener('input', withModule(onCountEdited));
    }
    function onCountEdited(ringolo) {
        remember(stored.count, countBox.value);
        updatePanel(ringolo);
        sharePanel();
    }

    function updatePanel(ringolo) {
        const texts = clickedTexts ?? boxes.slice(0, 3).map((box) => ringolo.format(Number(box.dataset.number)));
        const tolerance = rings[3].dataset.fill === initialToleranceRing ? 5 : 10;
        const answer = ringolo.more(texts, seriesBox.value, countBox.value, tolerance);
        for (const control of countRow) control.classList.toggle('red', !answer.ledCount);
        const setText = (label, text) => textOf(label).textContent !== text && (textOf(label).textContent = text);
        setText(moreMessage, answer.message);
        const result = answer.result;
        const values = new Map();
        if (result) {
            values.set('MoreExact', result.exact).set('MoreExactUnit', result.unit);
            for (const [side, row] of [['Below', result.below], ['Above', result.above]])
                for (const field of ['Value', 'Unit', 'Current', 'Power', 'Rating', 'CurrentLow', 'CurrentHigh', 'Code'])
                    values.set(side + field, row[field[0].toLowerCase() + field.slice(1)]);
        }
        for (const output of panelOutputs) {
            const text = values.get(output.id) ?? '';
            if (output.value !== text) output.value = text;
        }
        for (const unit of panelUnits) setText(unit, values.get(unit.id) ?? '');
        for (const shape of panelShapes) shape.hidden = !result;
        if (!result) return;
        // Where each ring stands, as the description places them (four rings or five).
        const used = ringPlacesOf[result.above.rings.length - 4];
        ringPlaces.forEach(([ring, stripe], place) => {
            const i = used.indexOf(place);
            ring.hidden = i < 0;
            stripe.hidden = i < 0 || result.above.stripes[i] === null;
            if (i < 0) return;
            setFill(ring, result.above.rings[i]);
            if (result.above.stripes[i] !== null) setFill(stripe, result.above.stripes[i]);
        });
        panelPicture.setAttribute('aria-label', result.above.code);
        for (const shape of panelShapes) shape.title = result.above.code;
    }

    function setPanelOpen(ringolo, open) {
        if (open && !panelBuilt) buildPanel(ringolo);
        panelOpen = open;
        panel.hidden = !open;
        form.classList.toggle('open', open);
        panelToggle.setAttribute('aria-expanded', String(open));
        if (open) updatePanel(ringolo);
        chooseLayout();
    }
    const onPanelToggleClicked = (ringolo) => {
        setPanelOpen(ringolo, !panelOpen);
        sharePanel();
    };

    const creditCaption = $('Label19');
    function onCreditLabelClicked() {
        showMessage(creditCaption.dataset.message);
    }

    // ---- Edits of the input boxes -------------------------------------------------------------
    // What typing, pasting, dropping or an input method may leave in a box is the module's edit
    // rule (src/edit/EditRule.h), as on the desktop: `beforeinput` names the span and the text,
    // the module answers with the text and caret. A composition is judged when it ends.
    function writeEdit(box, outcome) {
        const changed = box.value !== outcome.text;
        if (changed) box.value = outcome.text;
        box.setSelectionRange(outcome.caret, outcome.caret);
        // A text written here fires no input event: the count's listener hears it this way.
        if (changed && box === countBox) box.dispatchEvent(new Event('input'));
    }

    function insertedBy(event) {
        if (event.inputType.startsWith('insert'))
            return event.data ?? event.dataTransfer?.getData('text/plain') ?? '';
        // A selection deleted: the rule decides, since a span may split a character. A deletion
        // at the caret takes whole characters, and undo and redo give back earlier texts.
        if (event.inputType.startsWith('delete') && event.target.selectionStart !== event.target.selectionEnd)
            return '';
        return null;
    }

    function onBeforeInput(event) {
        const box = event.target;
        // An input method's text in the making, and its commit: judged at compositionend. A
        // commit with no composition begun before it (WebKitGTK types characters beyond the
        // keyboard's own that way) is an insertion like any other.
        const lateCommit = event.inputType === 'insertFromComposition' && !compositions.has(box);
        if ((event.isComposing || /Composition/.test(event.inputType)) && !lateCommit) return;
        const inserted = insertedBy(event);
        if (inserted === null) return;
        const limit = Number(box.dataset.limit);
        const digits = 'digits' in box.dataset;
        // Without the module nothing can be calculated; the browser's own editing will do.
        if (unavailable) return;
        if (!loaded) {
            // Held until the module is there, then applied at the selection of that moment.
            event.preventDefault();
            module.then((ringolo) =>
                writeEdit(box, ringolo.edit(box.value, box.selectionStart, box.selectionEnd, inserted, limit, digits)), () => {});
            return;
        }
        const before = box.value;
        const [from, to] = [box.selectionStart, box.selectionEnd];
        const outcome = loaded.edit(before, from, to, inserted, limit, digits);
        // What the browser does itself is left to it, and so stays in its undo history.
        const unchanged = before.slice(0, from) + inserted + before.slice(to);
        if (outcome.text === unchanged && outcome.caret === from + inserted.length) return;
        event.preventDefault();
        writeEdit(box, outcome);
    }

    const compositions = new Map(); // box -> its text and selection when the composition began
    for (const box of [...inputBoxes, countBox]) {
        box.addEventListener('beforeinput', onBeforeInput);
        box.addEventListener('compositionstart', () =>
            compositions.set(box, { before: box.value, from: box.selectionStart, to: box.selectionEnd }));
        box.addEventListener('compositionend', (event) => {
            const started = compositions.get(box);
            compositions.delete(box);
            if (!started) return;
            const judge = (ringolo) => {
                const outcome = ringolo.edit(started.before, started.from, started.to, event.data ?? '',
                                             Number(box.dataset.limit), 'digits' in box.dataset);
                if (outcome.text !== box.value) writeEdit(box, outcome);
            };
            if (loaded) judge(loaded);
            else module.then(judge, () => {});
        });
    }
    // ---- end of edits ---------------------------------------------------------------------------

    // ---- A calculation one can share ----------------------------------------------------------
    // Bereken writes the three texts it calculated with into the address's fragment; opening
    // such an address fills the boxes and calculates. The fragment is anyone's text: it only
    // ever becomes a box's value, and goes in as a paste into the emptied box would, through
    // the edit rule, so a box never holds what typing could not put there (line breaks, more
    // than its limit). In the address the decimal separator is always the page's own comma:
    // the browser's separator and the comma trade places, so a text the rules refuse stays
    // refused and an address reads the same under every language.
    const sharedNames = ['stroom', 'led', 'voeding'];
    // The panel's, while it is open.
    const panelNames = ['reeks', 'leds'];
    const toShared = (text) => [...text].map((c) => (c === separator ? ',' : c === ',' ? separator : c)).join('');
    const fromShared = toShared;

    let sharedCalculation = null; // the texts the address shares, once it shares any
    function share(texts) {
        sharedCalculation = texts;
        const pairs = texts.map((text, i) => `${sharedNames[i]}=${encodeURIComponent(toShared(text)).replaceAll('%2C', ',')}`);
        if (panelOpen)
            [seriesBox.value, countBox.value].forEach((text, i) => pairs.push(`${panelNames[i]}=${encodeURIComponent(text)}`));
        history.replaceState(history.state, '', `#${pairs.join('&')}`);
    }
    // The panel's changes go into an address that already shares a calculation.
    const sharePanel = () => sharedCalculation && share(sharedCalculation);

    // The address's texts by box, or null where it shares no calculation.
    function sharedTexts() {
        const fragment = new URLSearchParams(location.hash.slice(1));
        if (![...sharedNames, ...panelNames].some((name) => fragment.has(name))) return null;
        return [...sharedNames, ...panelNames].map((name) => fragment.get(name));
    }

    function openShared(ringolo) {
        const texts = sharedTexts();
        if (!texts) return;
        inputBoxes.forEach((box, i) => {
            if (texts[i] === null) return;
            box.value = ringolo.edit('', 0, 0, fromShared(texts[i]), Number(box.dataset.limit)).text;
        });
        const [series, count] = texts.slice(3);
        if (series !== null || count !== null) {
            // The address's panel over what was remembered; it opens with the calculation.
            if (!panelBuilt) buildPanel(ringolo);
            if (series !== null) chooseSeries(series);
            if (count !== null) putCount(ringolo, count);
            if (!panelOpen) setPanelOpen(ringolo, true);
        }
        const focused = document.activeElement;
        if (inputBoxes.includes(focused)) focused.setSelectionRange(focused.value.length, focused.value.length);
        calculateAndShare(ringolo);
    }

    function calculateAndShare(ringolo) {
        const texts = inputBoxes.map((box) => box.value);
        onCalculateClicked(ringolo);
        share(texts);
    }
    // ---- end of sharing -------------------------------------------------------------------------

    // ---- Phones and large text ------------------------------------------------------------------
    // The flowing layout (ringolo.css) takes over where the window does not fit the screen; here,
    // where the person's text settings (minimum size, text zoom, spacing) make the window's text
    // larger than its boxes hold: some text reaches past its box, the window or another text;
    // or where the default text size is set larger, which the window's fixed sizes cannot follow.
    const root = document.documentElement;
    function textOverflows() {
        const inside = (r, box) =>
            r.left >= box.left - 0.5 && r.right <= box.right + 0.5 && r.top >= box.top - 0.5 && r.bottom <= box.bottom + 0.5;
        const meets = (a, b) => a.left < b.right - 0.5 && b.left < a.right - 0.5 && a.top < b.bottom - 0.5 && b.top < a.bottom - 0.5;
        const formBox = form.getBoundingClientRect();
        const texts = [];
        const captions = [':scope', '#MorePanel:not([hidden])'].flatMap((parent) =>
            [...form.querySelectorAll(`${parent} > :is(.label, .button):not([hidden])`)]);
        for (const element of captions) {
            const range = document.createRange();
            // The text's own lines, not the box the build put it in.
            range.selectNodeContents(textOf(element));
            const box = element.getBoundingClientRect();
            for (const r of range.getClientRects()) {
                if (!inside(r, formBox) || (!element.matches('.own-size') && !inside(r, box))) return true;
                texts.push([element, r]);
            }
        }
        for (const box of boxes) {
            const style = getComputedStyle(box);
            if (parseFloat(style.fontSize) * 1.15 > box.clientHeight) return true;
        }
        return texts.some(([e, a], i) => texts.slice(i + 1).some(([f, b]) => e !== f && meets(a, b)));
    }
    function chooseLayout() {
        // Measuring the window lays it out for a moment: the page keeps its place.
        const [x, y] = [scrollX, scrollY];
        root.classList.remove('flowing');
        // The screen's own size already decides for the flowing layout.
        if (getComputedStyle(form).display !== 'grid') {
            // Open, the window is wider: where it does not fit the screen, the panel flows too.
            const tooWide = panelOpen && root.clientWidth < Number(form.dataset.openWidth) + 16;
            root.classList.toggle('flowing', tooWide || parseFloat(getComputedStyle(root).fontSize) > 16 || textOverflows());
            // Faces this measurement asked for (a page that started in the flowing layout has
            // none): measured again in them once they are in.
            if (document.fonts.status === 'loading') document.fonts.ready.then(chooseLayout);
        }
        if (scrollX !== x || scrollY !== y) scrollTo(x, y);
    }
    // Measured in the window's own faces: a fallback face's measures would decide wrongly. Again
    // whenever a text's own size changes at any time (the faces arrive, a reader's style sheet
    // sets text spacing, a caption is rewritten), in the next frame: measuring at once would
    // change the sizes being reported.
    let measuring = false;
    const texts = new ResizeObserver(() => {
        if (measuring || document.fonts.status !== 'loaded') return;
        measuring = true;
        requestAnimationFrame(() => {
            measuring = false;
            chooseLayout();
        });
    });
    for (const text of form.querySelectorAll('.text')) texts.observe(text);
    addEventListener('resize', chooseLayout);

    // An on-screen keyboard's Enter (enterkeyhint) moves to the next box, and after the last one
    // closes the keyboard; it never calculates. A desktop keyboard's Enter does nothing, as on
    // the desktop.
    let touching = matchMedia('(pointer: coarse)').matches;
    addEventListener('pointerdown', (event) => (touching = event.pointerType === 'touch' || event.pointerType === 'pen'), true);
    inputBoxes.forEach((box, i) =>
        box.addEventListener('keydown', (event) => {
            if (event.key !== 'Enter' || event.isComposing || !touching) return;
            event.preventDefault();
            if (i + 1 < inputBoxes.length) inputBoxes[i + 1].focus();
            else box.blur();
        }),
    );

    // After a calculation the results are in view, also above an on-screen keyboard (the visual
    // viewport is what is left of the screen), and again if the keyboard goes in the next moment
    // (a tap on Bereken closes it); a later change of the screen is the person's own.
    const resultArea = [resultBoxes[0].labels[0], resultUnits.at(-1) ?? resultBoxes.at(-1), ...resultBoxes];
    function showResults() {
        const view = visualViewport ?? { offsetTop: 0, height: innerHeight };
        const rects = resultArea.map((e) => e.getBoundingClientRect());
        const top = Math.min(...rects.map((r) => r.top)) - view.offsetTop;
        const bottom = Math.max(...rects.map((r) => r.bottom)) - view.offsetTop;
        if (top >= 0 && bottom <= view.height) return;
        // 8 px beside them, or what room there is where they only just fit.
        const tall = bottom - top > view.height;
        const margin = tall ? 8 : Math.min(8, (view.height - (bottom - top)) / 2);
        scrollBy(0, tall || top < 0 ? top - margin : bottom - view.height + margin);
    }
    function onCalculated() {
        if (message.open) return;
        showResults();
        // And once more in the next frame, where something the engine does later (a layout, a
        // scroll to the focus) moved them out again.
        requestAnimationFrame(() => message.open || showResults());
        const view = visualViewport;
        if (!view) return;
        // Only a keyboard that goes changes the height; some engines report scrolls as resizes.
        const height = view.height;
        const onResize = () => {
            if (view.height === height) return;
            view.removeEventListener('resize', onResize);
            showResults();
        };
        view.addEventListener('resize', onResize);
        setTimeout(() => view.removeEventListener('resize', onResize), 1000);
    }
    // ---- end of phones and large text -----------------------------------------------------------

    const calculate = $('Command1');
    calculate.addEventListener('click', withModule(calculateAndShare));
    // Right after the click has run (at once, or once the module is there): the page has moved
    // before anything else can happen.
    calculate.addEventListener('click', () => module.then(onCalculated, () => {}));
    // The desktop's button is neither default nor auto-default: Enter does nothing on it.
    calculate.addEventListener('keydown', (event) => event.key === 'Enter' && event.preventDefault());
    toleranceCaption.addEventListener('click', withModule(onToleranceLabelClicked));
    creditCaption.addEventListener('click', onCreditLabelClicked);
    panelToggle.addEventListener('click', withModule(onPanelToggleClicked));
    for (const caption of [toleranceCaption, creditCaption, panelToggle]) {
        // As on the desktop: Tab reaches the captions, a click leaves the cursor in its box.
        caption.addEventListener('mousedown', (event) => event.preventDefault());
        // A held key clicks once, or the tolerance would flicker between its two values.
        caption.addEventListener('keydown', (event) => event.repeat && (event.key === 'Enter' || event.key === ' ') && event.preventDefault());
    }

    // Shown in full: the faces are in and the texts are final. Those the build wrote with its
    // comma are, where the browser's separator is a comma too; elsewhere the module rewrites them.
    // Showing needs nothing more; a click before the module is there waits for it. Without the
    // module the build's texts are as final as they get.
    const textsFinal = separator === ',' ? null : module.catch(() => null);
    Promise.all([textsFinal, document.fonts.ready]).then(() =>
        requestAnimationFrame(() => {
            chooseLayout(); // the faces' own measures
            performance.mark('ringolo-shown');
            document.documentElement.dataset.shown = '';
        }),
    );

    // An address with a calculation in it, opened here or pasted into this tab's address bar.
    const openAddress = withModule(openShared);
    if (sharedTexts()) openAddress();
    // While a message is open the window takes no input: the address is taken when it closes.
    addEventListener('hashchange', () => {
        if (!sharedTexts()) return;
        if (message.open) message.addEventListener('close', openAddress, { once: true });
        else openAddress();
    });

    // The page's policy takes script addresses only from its one Trusted Types policy, which
    // names the worker and nothing else.
    function workerAddress() {
        if (!self.trustedTypes) return 'sw.js';
        const only = (url) => {
            if (url !== 'sw.js') throw new TypeError(`not the worker: ${url}`);
            return url;
        };
        return trustedTypes.createPolicy('ringolo-worker', { createScriptURL: only }).createScriptURL('sw.js');
    }
    // Once the page has the module (or knows it has none), so the worker finds every file the
    // page asked for in the HTTP cache and a first visit moves each file once.
    if ('serviceWorker' in navigator)
        addEventListener('load', () => module.catch(() => {}).then(() => navigator.serviceWorker.register(workerAddress())));
})();
