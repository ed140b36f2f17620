// The window's behaviour in the page: the three click handlers, as on the desktop. The window
// itself is already in the HTML; the rules are in ringolo.wasm, and this file only applies what
// they return to the controls.
'use strict';

(() => {
    const $ = (id) => document.getElementById(id);

    // The browser's language decides the decimal separator, as the locale does on the desktop.
    const separator = (() => {
        try {
            const parts = new Intl.NumberFormat(navigator.language).formatToParts(1.5);
            return parts.find((p) => p.type === 'decimal')?.value ?? ',';
        } catch {
            return ',';
        }
    })();

    const boxes = [...document.querySelectorAll('#Form1 input')];
    const inputBoxes = boxes.filter((box) => !box.readOnly);
    const resultBoxes = boxes.filter((box) => box.readOnly);
    const unitOf = (box) => $(box.getAttribute('aria-describedby'));
    const rowOf = (box) => [box.labels[0], box, unitOf(box)];
    const rings = ['Shape2', 'Shape3', 'Shape4', 'Shape5'].map($);
    const multiplierStripe = $('Shape8');
    const toleranceStripe = $('Shape9');
    const toleranceCaption = $('Label5');
    const message = $('Message');

    // The build wrote the initial texts through formatNumber for a decimal comma and point; the
    // module rewrites them for any other separator once it has loaded.
    const initialTexts = new Map();
    for (const box of boxes) {
        if (separator === '.') box.value = box.dataset.point;
        initialTexts.set(box, box.value);
    }

    async function loadModule() {
        const { RingoloModule } = await import('./ringolo-module.js');
        const response = await fetch('ringolo.wasm');
        // Hosts that do not serve application/wasm cannot stream; the bytes work everywhere.
        const streams = response.headers.get('Content-Type') === 'application/wasm';
        const ringolo = await RingoloModule.load(streams ? response : await response.arrayBuffer());
        ringolo.setSeparator(separator);
        for (const box of boxes)
            if (box.value === initialTexts.get(box)) box.value = ringolo.format(Number(box.dataset.number));
        return ringolo;
    }
    const module = loadModule();

    const fillOf = (shape) => parseInt(shape.dataset.fill.slice(1), 16);
    function setFill(shape, colour) {
        shape.dataset.fill = colour;
        shape.style.backgroundColor = colour;
    }

    // The colour code in words for screen readers, and as the picture's tooltip.
    function describePicture(ringolo) {
        const code = ringolo.describe(rings.map(fillOf));
        $('ColourCode').textContent = code;
        for (const shape of document.querySelectorAll('#Form1 .shape')) shape.title = code;
    }

    // Modal, titled "Ringolo", one OK button; the window takes no input while it is open.
    function showMessage(text) {
        $('MessageText').textContent = text;
        message.showModal();
    }
    $('MessageOk').addEventListener('click', () => message.close());

    async function onCalculateClicked() {
        const ringolo = await module;
        const outcome = ringolo.click(inputBoxes.map((box) => box.value));
        inputBoxes.forEach((box, i) => {
            if (outcome.rewritten[i] !== null) box.value = outcome.rewritten[i];
            for (const control of rowOf(box)) control.classList.toggle('red', outcome.red[i]);
        });
        if (!outcome.result) {
            showMessage(outcome.message);
            return;
        }
        const result = outcome.result;
        multiplierStripe.hidden = true;
        for (const box of resultBoxes.slice(0, 2)) unitOf(box).textContent = result.unit;
        result.rings.forEach((colour, i) => setFill(rings[i], colour));
        if (result.stripe !== null) {
            setFill(multiplierStripe, result.stripe);
            multiplierStripe.hidden = false;
        }
        result.texts.forEach((text, i) => (resultBoxes[i].value = text));
        describePicture(ringolo);
    }

    async function onToleranceLabelClicked() {
        const ringolo = await module;
        const look = ringolo.tolerance(fillOf(rings[3]));
        setFill(rings[3], look.ring);
        setFill(toleranceStripe, look.stripe);
        toleranceCaption.textContent = look.caption;
        describePicture(ringolo);
    }

    function onCreditLabelClicked() {
        showMessage('Als je je LEDjes sloopt, dan is het je eigen schuld!');
    }

    $('Command1').addEventListener('click', onCalculateClicked);
    toleranceCaption.addEventListener('click', onToleranceLabelClicked);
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
