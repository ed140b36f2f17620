// ringolo.wasm as the page (and the parity test) uses it: the C interface of src/web/RingoloWeb.h
// behind plain JavaScript calls. No generated runtime.

// The WASI functions the module needs: none. Its build keeps printf and the file calls out, so
// this is the whole stub; a build that imported anything would fail to instantiate right here.
export const wasiImports = Object.freeze({});

export class RingoloModule {
    // `source`: the module's bytes, or a fetch() Response (or its promise) to compile while it
    // downloads.
    static async load(source) {
        const { instance } =
            source instanceof ArrayBuffer || ArrayBuffer.isView(source)
                ? await WebAssembly.instantiate(source, wasiImports)
                : await WebAssembly.instantiateStreaming(source, wasiImports);
        instance.exports._initialize();
        return new RingoloModule(instance.exports);
    }

    constructor(exports) {
        this.exports = exports;
        this.encoder = new TextEncoder();
        this.decoder = new TextDecoder();
    }

    // The decimal separator of every later call: ",", "." or "\u066B". False, and the separator
    // stays as it was, for any other.
    setSeparator(separator) {
        return !('error' in this.read(this.exports.ringolo_set_separator(...this.write([separator]))));
    }

    format(value) {
        return this.read(this.exports.ringolo_format(value));
    }

    // The three box texts: current, LED voltage, supply voltage. See RingoloWeb.h for the answer.
    click(texts) {
        return this.read(this.exports.ringolo_click(...this.write(texts)));
    }

    // A user's edit of an input box: `text` with the UTF-16 span [from, to) replaced by as much of
    // `inserted` as the rules allow, at most `limit` characters -> {text, caret}, the caret a
    // UTF-16 position in the new text; `digitsOnly`: only the ASCII digits of `inserted` go in.
    // See src/edit/EditRule.h for the rule.
    edit(text, from, to, inserted, limit, digitsOnly = false) {
        const [before, added] = this.writeUnits([text, inserted]);
        const answer = this.read(
            this.exports.ringolo_edit(before, Math.max(from, 0), Math.max(to, 0), added, limit, digitsOnly ? 1 : 0));
        if ('error' in answer) throw new Error(answer.error);
        return answer;
    }

    // The "Meer" panel: the three texts of the last accepted Bereken, the series' name, the LED
    // count box's text and the tolerance caption's 5 or 10 (%). See RingoloWeb.h for the answer.
    more(texts, series, count, tolerancePercent) {
        const answer = this.read(this.exports.ringolo_more(...this.write([...texts, series, count]), tolerancePercent));
        if ('error' in answer) throw new Error(answer.error);
        return answer;
    }

    // 0xRRGGBB of the tolerance ring now -> {ring, stripe, caption} after the click.
    tolerance(ring) {
        return this.read(this.exports.ringolo_tolerance(ring));
    }

    // Four 0xRRGGBB rings -> "groen, blauw, bruin, goud".
    describe(rings) {
        return this.read(this.exports.ringolo_describe(...rings));
    }

    // Writes the texts one after another into the input buffer, made large enough first;
    // returns their byte lengths.
    write(texts) {
        // Three bytes for each UTF-16 unit at most.
        const most = texts.reduce((sum, text) => sum + 3 * text.length, 0);
        if (most > this.exports.ringolo_in_capacity() && this.exports.ringolo_in_reserve(most) === 0)
            throw new RangeError('request too long for the module');
        let at = this.exports.ringolo_in();
        const end = at + this.exports.ringolo_in_capacity();
        // A fresh view each time: the module's memory may have grown since the last call.
        const memory = new Uint8Array(this.exports.memory.buffer);
        return texts.map((text) => {
            const { written } = this.encoder.encodeInto(text, memory.subarray(at, end));
            at += written;
            return written;
        });
    }

    // The texts' UTF-16 units one after another into the input buffer, two bytes each,
    // little-endian as the module reads them; returns their lengths in units.
    writeUnits(texts) {
        const bytes = 2 * texts.reduce((sum, text) => sum + text.length, 0);
        if (bytes > this.exports.ringolo_in_capacity() && this.exports.ringolo_in_reserve(bytes) === 0)
            throw new RangeError('request too long for the module');
        const memory = new Uint8Array(this.exports.memory.buffer);
        let at = this.exports.ringolo_in();
        for (const text of texts) {
            for (let i = 0; i < text.length; ++i) {
                const unit = text.charCodeAt(i);
                memory[at++] = unit & 0xff;
                memory[at++] = unit >> 8;
            }
        }
        return texts.map((text) => text.length);
    }

    read(length) {
        const start = this.exports.ringolo_out();
        const bytes = new Uint8Array(this.exports.memory.buffer, start, length);
        return JSON.parse(this.decoder.decode(bytes));
    }
}
