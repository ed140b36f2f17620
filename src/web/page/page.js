// The window's behaviour in the page: the three click handlers, as on the desktop. The window
// itself is already in the HTML; the rules are in ringolo.wasm, and this file only applies what
// they return to the controls.
'use strict';

(() => {
    const $ = (id) => document.getElementById(id);

    // Both are preloaded by the HTML; asking first lets them arrive while this script runs.
    const moduleScript = import('./ringolo-module.js');
    const moduleBytes = fetch('ringolo.wasm');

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

    const boxes = [...document.querySelectorAll('#Form1 input')];
    const inputBoxes = boxes.filter((box) => !box.readOnly);
    const resultBoxes = boxes.filter((box) => box.readOnly);
    const unitOf = (box) => $(box.getAttribute('aria-describedby'));
    const inputRows = inputBoxes.map((box) => [box.labels[0], box, unitOf(box)]);
    const resultUnits = resultBoxes.slice(0, 2).map(unitOf);
    const shapes = [...document.querySelectorAll('#Form1 .shape')];
    const colourCode = $('ColourCode');
    const rings = ['Shape2', 'Shape3', 'Shape4', 'Shape5'].map($);
    const multiplierStripe = $('Shape8');
    const toleranceStripe = $('Shape9');
    const toleranceCaption = $('Label5');
    const message = $('Message');

    // The build wrote the initial texts through formatNumber with a decimal comma; once the
    // module is there it writes them with the browser's separator, where nobody typed yet.
    const initialTexts = new Map(boxes.map((box) => [box, box.value]));

    async function loadModule() {
        const [{ RingoloModule }, response] = await Promise.all([moduleScript, moduleBytes]);
        // Hosts that do not serve application/wasm cannot stream; the bytes work everywhere.
        const streams = response.headers.get('Content-Type') === 'application/wasm';
        const loading = RingoloModule.load(streams ? response : await response.arrayBuffer());
        const separator = decimalSeparator();
        const ringolo = await loading;
        ringolo.setSeparator(separator);
        for (const box of boxes)
            if (box.value === initialTexts.get(box)) box.value = ringolo.format(Number(box.dataset.number));
        return ringolo;
    }
    const module = loadModule();
    // Once loaded, a click runs at once, start to end, as on the desktop; before, it waits.
    let loaded = null;
    module.then((ringolo) => (loaded = ringolo));
    const withModule = (handler) => () => (loaded ? handler(loaded) : module.then(handler));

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
    $('MessageOk').addEventListener('click', () => message.close());

    function onCalculateClicked(ringolo) {
        const outcome = ringolo.click(inputBoxes.map((box) => box.value));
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
        for (const unit of resultUnits) if (unit.textContent !== result.unit) unit.textContent = result.unit;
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
        toleranceCaption.textContent = look.caption;
        describePicture(ringolo);
    }

    function onCreditLabelClicked() {
        showMessage('Als je je LEDjes sloopt, dan is het je eigen schuld!');
    }

    // ---- Edits of the input boxes -------------------------------------------------------------
    // What typing, pasting, dropping or an input method may leave in a box is the module's edit
    // rule (src/edit/EditRule.h), as on the desktop: `beforeinput` names the span and the text,
    // the module answers with the text and caret. A composition is judged when it ends.
    function writeEdit(box, outcome) {
        if (box.value !== outcome.text) box.value = outcome.text;
        box.setSelectionRange(outcome.caret, outcome.caret);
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
        // An input method's text in the making, and its commit: judged at compositionend.
        if (event.isComposing || /Composition/.test(event.inputType)) return;
        const inserted = insertedBy(event);
        if (inserted === null) return;
        const limit = Number(box.dataset.limit);
        if (!loaded) {
            // Held until the module is there, then applied at the selection of that moment.
            event.preventDefault();
            module.then((ringolo) =>
                writeEdit(box, ringolo.edit(box.value, box.selectionStart, box.selectionEnd, inserted, limit)));
            return;
        }
        const before = box.value;
        const [from, to] = [box.selectionStart, box.selectionEnd];
        const outcome = loaded.edit(before, from, to, inserted, limit);
        // What the browser does itself is left to it, and so stays in its undo history.
        const unchanged = before.slice(0, from) + inserted + before.slice(to);
        if (outcome.text === unchanged && outcome.caret === from + inserted.length) return;
        event.preventDefault();
        writeEdit(box, outcome);
    }

    const compositions = new Map(); // box -> its text and selection when the composition began
    for (const box of inputBoxes) {
        box.addEventListener('beforeinput', onBeforeInput);
        box.addEventListener('compositionstart', () =>
            compositions.set(box, { before: box.value, from: box.selectionStart, to: box.selectionEnd }));
        box.addEventListener('compositionend', (event) => {
            const started = compositions.get(box);
            compositions.delete(box);
            if (!started) return;
            const judge = (ringolo) => {
                const outcome = ringolo.edit(started.before, started.from, started.to, event.data ?? '',
                                             Number(box.dataset.limit));
                if (outcome.text !== box.value) writeEdit(box, outcome);
            };
            loaded ? judge(loaded) : module.then(judge);
        });
    }
    // ---- end of edits ---------------------------------------------------------------------------

    $('Command1').addEventListener('click', withModule(onCalculateClicked));
    toleranceCaption.addEventListener('click', withModule(onToleranceLabelClicked));
    $('Label19').addEventListener('click', onCreditLabelClicked);

    // Shown in full: the font is in, the module runs and the texts are its own.
    Promise.all([module, document.fonts.ready]).then(() =>
        requestAnimationFrame(() => {
            performance.mark('ringolo-shown');
            document.documentElement.dataset.shown = '';
        }),
    );

    if ('serviceWorker' in navigator)
        addEventListener('load', () => navigator.serviceWorker.register('sw.js'));
})();
