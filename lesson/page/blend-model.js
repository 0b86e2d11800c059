// The blend model of state/BlendModel.cpp for the page and its calculator, compared with the C++ one by tests/lesson/blend_model_test.js.
"use strict";

(function (root) {
  const fround = Math.fround;
  const bits = new Float32Array(1);
  const bitsAsInteger = new Int32Array(bits.buffer);

  // NaN counts as 0, as llvmpipe's clamps take it.
  function unit(value) {
    const v = fround(value);
    return v > 0 ? Math.min(v, 1) : 0;
  }

  // The processor's round to nearest, ties to even; Math.round sends ties up.
  function roundHalfEven(x) {
    const r = Math.round(x);
    return r - x === 0.5 && r % 2 !== 0 ? r - 1 : r;
  }

  // The float next to a positive float, up or down.
  function nextFloat(x, up) {
    bits[0] = x;
    bitsAsInteger[0] += up ? 1 : -1;
    return bits[0];
  }

  // A fused multiply-add in float32. The product of two floats is exact in a double; the sum may
  // round, and rounding twice goes wrong only where the double sum lies on a float's midpoint:
  // there the sum's lost remainder decides.
  function fusedMultiplyAdd(a, b, c) {
    const p = a * b;
    const s = p + c;
    const r = fround(s);
    if (r === s) return r;
    const back = s - p;
    const remainder = (p - (s - back)) + (c - back);
    if (remainder === 0 || r <= 0) return r;
    const other = nextFloat(r, s > r);
    if ((r + other) / 2 !== s) return r;
    return (remainder > 0) === (other > r) ? other : r;
  }

  // JavaScript has no rsqrtps, whose approximation llvmpipe uses unrefined and which differs
  // between processors: the exact value, so that the encoded byte may lie one step from GL's.
  function reciprocalSquareRoot(value) {
    return fround(1 / Math.sqrt(value));
  }

  function unormByte(value) {
    return roundHalfEven(fround(unit(value) * 255));
  }

  function productByte(a, b) {
    const t = a * b;
    return (t + (t >> 8) + 128) >> 8;
  }

  const DecodeLine = fround(1 / fround(fround(12.6) * 255));
  const C0 = fround(0.0023);
  const C1 = fround(fround(0.0030) / 255);
  const C2 = fround(fround(0.6935) / fround(255 * 255));
  const C3 = fround(fround(0.3012) / fround(255 * 255 * 255));

  function srgbByteToLinear(byte) {
    const x = byte;
    if (x <= 15) return fround(x * DecodeLine);
    const x2 = fround(x * x);
    const even = fusedMultiplyAdd(x2, C2, C0);
    const odd = fusedMultiplyAdd(x2, C3, C1);
    return fusedMultiplyAdd(odd, x, even);
  }

  const EncodeEdge = fround(0.0031308);
  const EncodeLine = fround(fround(12.92) * 255);
  const EncodeA = fround(fround(0.675) * 1.0622 * 255);
  const EncodeB = fround(fround(0.325) * 1.0622 * 255);
  const EncodeC = fround(fround(-0.0620) * 255);

  function linearToSrgbByte(linear) {
    const l = unit(linear);
    if (l <= EncodeEdge) return roundHalfEven(fround(l * EncodeLine));
    const root = fround(l * reciprocalSquareRoot(l));
    const power = reciprocalSquareRoot(reciprocalSquareRoot(fround(root * l)));
    const value = fround(fround(EncodeA * power) + fusedMultiplyAdd(EncodeB, root, EncodeC));
    return Math.min(Math.max(roundHalfEven(value), 0), 255);
  }

  // The exact transfer function, as the history takes a fragment known only as its stored byte.
  function srgbToLinear(stored) {
    const c = Math.min(Math.max(stored, 0), 1);
    return c <= 0.04045 ? c / 12.92 : Math.pow((c + 0.055) / 1.055, 2.4);
  }

  // A factor's word to its value for a channel, in the given unit: 255 at 8 bits, 1 in linear
  // light; the destination's alpha is the unit, as every framebuffer of the program keeps it.
  function factorOf(word, channel, source, alpha, destination, constant, one, minus) {
    switch (word) {
    case "zero": return 0;
    case "one": return one;
    case "src-color": return source[channel];
    case "one-minus-src-color": return minus(one, source[channel]);
    case "dst-color": return destination[channel];
    case "one-minus-dst-color": return minus(one, destination[channel]);
    case "src-alpha": return alpha;
    case "one-minus-src-alpha": return minus(one, alpha);
    case "dst-alpha": return one;
    case "one-minus-dst-alpha": return minus(one, one);
    case "constant-color": return constant[channel];
    case "one-minus-constant-color": return minus(one, constant[channel]);
    case "constant-alpha": return constant[3];
    case "one-minus-constant-alpha": return minus(one, constant[3]);
    case "src-alpha-saturate": return Math.min(alpha, minus(one, one));
    default: return 0;
    }
  }

  const byteMinus = (a, b) => a - b;
  const floatMinus = (a, b) => fround(a - b);

  function constantOf(blend) {
    return blend.constant || [0, 0, 0, 0];
  }

  function eightBit(blend, colour, alpha, destination) {
    const source = colour.map(unormByte);
    const alphaByte = unormByte(alpha);
    const constant = constantOf(blend).map(unormByte);
    const channels = [0, 1, 2].map((c) => {
      const sourceFactorByte = factorOf(blend.src, c, source, alphaByte, destination, constant, 255, byteMinus);
      const destinationFactorByte = factorOf(blend.dst, c, source, alphaByte, destination, constant, 255, byteMinus);
      const sourceShare = productByte(source[c], sourceFactorByte);
      const destinationShare = productByte(destination[c], destinationFactorByte);
      let combined;
      switch (blend.equation) {
      case "subtract": combined = sourceShare - destinationShare; break;
      case "reverse-subtract": combined = destinationShare - sourceShare; break;
      case "min": combined = Math.min(source[c], destination[c]); break;
      case "max": combined = Math.max(source[c], destination[c]); break;
      default: combined = sourceShare + destinationShare; break;
      }
      return { source: source[c], destination: destination[c], sourceFactorByte, destinationFactorByte,
               sourceFactor: sourceFactorByte / 255, destinationFactor: destinationFactorByte / 255,
               sourceShare, destinationShare, combined, stored: Math.min(Math.max(combined, 0), 255) };
    });
    return { linear: false, channels, stored: channels.map((channel) => channel.stored) };
  }

  function linear(blend, colour, givenAlpha, stored) {
    const source = colour.map(unit);
    const destination = stored.map(srgbByteToLinear);
    const alpha = unit(givenAlpha);
    const constant = constantOf(blend).map(unit);
    // With one factor on both sides, for colour and alpha alike, llvmpipe factors it out:
    // (s ± d) · f, one rounding fewer.
    const factoredOut = blend.src === blend.dst && (blend.src_alpha || blend.src) === (blend.dst_alpha || blend.dst);
    const channels = [0, 1, 2].map((c) => {
      const s = source[c];
      const d = destination[c];
      const sourceFactor = factorOf(blend.src, c, source, alpha, destination, constant, 1, floatMinus);
      const destinationFactor = factorOf(blend.dst, c, source, alpha, destination, constant, 1, floatMinus);
      const sourceShare = fround(s * sourceFactor);
      const destinationShare = fround(d * destinationFactor);
      let combined;
      switch (blend.equation) {
      case "subtract":
        combined = factoredOut ? fround(fround(s - d) * sourceFactor) : fround(sourceShare - destinationShare);
        break;
      case "reverse-subtract":
        combined = factoredOut ? fround(fround(d - s) * sourceFactor) : fround(destinationShare - sourceShare);
        break;
      case "min": combined = Math.min(s, d); break;
      case "max": combined = Math.max(s, d); break;
      default: combined = factoredOut ? fround(fround(s + d) * sourceFactor) : fround(sourceShare + destinationShare); break;
      }
      return { source: s, destination: d, sourceFactorByte: 0, destinationFactorByte: 0, sourceFactor, destinationFactor,
               sourceShare, destinationShare, combined, stored: linearToSrgbByte(combined) };
    });
    return { linear: true, channels, stored: channels.map((channel) => channel.stored) };
  }

  // blend: the history's "blend" object; source: the colour GL received, 0 to 1 a channel; alpha as
  // given to GL; destination: the stored bytes.
  function arithmeticOf(blend, source, alpha, destination) {
    return blend.srgb ? linear(blend, source, alpha, destination) : eightBit(blend, source, alpha, destination);
  }

  function sourceOfStored(blend, stored) {
    return stored.map((byte) => fround(blend.srgb ? srgbToLinear(byte / 255) : byte / 255));
  }

  function sourceExactlyKnown(blend, stored) {
    return !blend.srgb || stored.every((byte) => byte === 0 || byte === 255);
  }

  function fragmentArithmetic(fragment) {
    return arithmeticOf(fragment.blend, sourceOfStored(fragment.blend, fragment.source), fragment.alpha, fragment.before);
  }

  // The history's wording of the arithmetic (render/PixelReport.cpp, BlendArithmetic), in the
  // texts' language: texts.decimal, the decimal sign; texts.stored, ", stored %1" under sRGB, which
  // names the given bytes where the caller knows GL's own.
  function arithmeticText(fragment, texts, storedBytes) {
    const arithmetic = fragmentArithmetic(fragment);
    const blend = fragment.blend;
    const decimal = (value) => value.toFixed(3).replace(".", texts.decimal);
    const whole = (values) => "(" + values.map((value) => String(Math.trunc(value))).join(", ") + ")";
    const decimals = (values) => "(" + values.map(decimal).join(", ") + ")";
    const factor = (values) => values[0] === values[1] && values[1] === values[2] ? decimal(values[0]) : decimals(values);
    const column = (name) => arithmetic.channels.map((channel) => channel[name]);
    const triple = arithmetic.linear ? decimals : whole;
    const combined = column("combined");
    const storedTriple = "(" + arithmetic.stored.join(", ") + ")";
    const saturated = combined.some((value) => value < 0 || value > (arithmetic.linear ? 1 : 255));
    const clamped = arithmetic.linear ? decimals(combined.map((value) => Math.min(Math.max(value, 0), 1))) : storedTriple;
    const result = saturated ? triple(combined) + " \u2192 " + clamped : clamped;
    const sourceFactor = factor(column("sourceFactor"));
    const destinationFactor = factor(column("destinationFactor"));
    const source = triple(column("source"));
    const destination = triple(column("destination"));
    const sourceShare = triple(column("sourceShare"));
    const destinationShare = triple(column("destinationShare"));
    let text;
    switch (blend.equation) {
    case "subtract":
      text = sourceFactor + " \u00b7 " + source + " \u2212 " + destinationFactor + " \u00b7 " + destination + " = " +
             sourceShare + " \u2212 " + destinationShare + " = " + result;
      break;
    case "reverse-subtract":
      text = destinationFactor + " \u00b7 " + destination + " \u2212 " + sourceFactor + " \u00b7 " + source + " = " +
             destinationShare + " \u2212 " + sourceShare + " = " + result;
      break;
    case "min": text = "min(" + source + ", " + destination + ") = " + result; break;
    case "max": text = "max(" + source + ", " + destination + ") = " + result; break;
    default:
      text = sourceFactor + " \u00b7 " + source + " + " + destinationFactor + " \u00b7 " + destination + " = " +
             sourceShare + " + " + destinationShare + " = " + result;
      break;
    }
    const shownStored = storedBytes ? "(" + storedBytes.join(", ") + ")" : storedTriple;
    return arithmetic.linear ? text + texts.stored.replace("%1", shownStored) : text;
  }

  const model = { unormByte, productByte, srgbByteToLinear, linearToSrgbByte, srgbToLinear, arithmeticOf,
                  sourceOfStored, sourceExactlyKnown, fragmentArithmetic, arithmeticText };
  if (typeof module !== "undefined" && module.exports) module.exports = model;
  else root.MorventaBlend = model;
})(typeof window !== "undefined" ? window : globalThis);
