// ringolo.wasm as the page (and the parity test) uses it: the C interface of src/web/RingoloWeb.h
// behind plain JavaScript calls. No generated runtime.

// The WASI functions the module needs: none. Its build keeps printf and the file calls out, so
// this is the whole stub; a build that imported anything would fail to instantiate right here.
export const wasiImports = Object.freeze({});

// A surrogate without its other half encodes no character; the rules never see it.
const withoutLoneSurrogates = (text) =>
    text.replace(/[\uD800-\uDBFF](?![\uDC00-\uDFFF])|(?<![\uD800-\uDBFF])[\uDC00-\uDFFF]/g, '');

const isLowSurrogate = (u) => u >= 0xdc00 && u <= 0xdfff;

// The UTF-8 offset in withoutLoneSurrogates(text) of the UTF-16 position `position`, taken into
// the text; between the two halves of a pair it is the middle of that character's four bytes,
// so the rule drops what is left of it (as the desktop's EditRules does).
export function utf8Offset(text, position) {
    const end = Math.min(Math.max(position, 0), text.length);
    let offset = 0;
    for (let i = 0; i < end; ++i) {
        const c = text.charCodeAt(i);
        const high = c >= 0xd800 && c <= 0xdbff;
        if (high && i + 1 < text.length && isLowSurrogate(text.charCodeAt(i + 1))) {
            offset += i + 1 < end ? 4 : 2;
            ++i;
        } else if (!high && !isLowSurrogate(c)) {
            offset += c < 0x80 ? 1 : c < 0x800 ? 2 : 3;
        }
    }
    return offset;
}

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
    // UTF-16 position in the new text. See src/edit/EditRule.h for the rule.
    edit(text, from, to, inserted, limit) {
        const [before, added] = [text, inserted].map(withoutLoneSurrogates);
        const lengths = this.write([before, added]);
        const answer = this.read(this.exports.ringolo_edit(
            lengths[0], utf8Offset(text, from), utf8Offset(text, to), lengths[1], limit));
        if ('error' in answer) throw new Error(answer.error);
        const bytes = this.encoder.encode(answer.text);
        return { text: answer.text, caret: this.decoder.decode(bytes.subarray(0, answer.caret)).length };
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

    read(length) {
        const start = this.exports.ringolo_out();
        const bytes = new Uint8Array(this.exports.memory.buffer, start, length);
        return JSON.parse(this.decoder.decode(bytes));
    }
}
