// The page's blend model against the C++ one over the random cases that blend_model_cases prints.
// Usage: node blend_model_test.js BLEND_MODEL_CASES BLEND_MODEL_JS [SEED [CASES_PER_SET_UP]]
"use strict";

const { spawn } = require("child_process");
const readline = require("readline");
const path = require("path");

const [generator, modelFile, ...generatorArguments] = process.argv.slice(2);
const model = require(path.resolve(modelFile));
const fround = Math.fround;

const count = { cases: 0, eightBit: 0, linear: 0, channels: 0, mismatches: 0, storedOffByOne: 0, decoded: 0,
                encoded: 0, encodedOffByOne: 0, texts: 0, textsOffByOne: 0 };
const shown = [];

function mismatch(what) {
  ++count.mismatches;
  if (shown.length < 20) shown.push(what);
}

// C++ numbers that are floats in the model compare as floats; the JSON holds their exact double.
const sameFloat = (js, cpp) => fround(cpp) === js;

function compareCase(line) {
  const { blend, colour, alpha, before } = line;
  const js = model.arithmeticOf(blend, colour, alpha, before);
  const cpp = line.model;
  ++count.cases;
  if (blend.srgb) ++count.linear; else ++count.eightBit;
  if (js.linear !== cpp.linear) return mismatch({ line, js });
  const exact = blend.srgb
    ? ["source", "destination", "sourceFactor", "destinationFactor", "sourceShare", "destinationShare", "combined"]
    : ["source", "destination", "sourceFactorByte", "destinationFactorByte", "sourceShare", "destinationShare",
       "combined", "stored"];
  for (let c = 0; c < 3; ++c) {
    ++count.channels;
    const mine = js.channels[c];
    const theirs = cpp.channels[c];
    for (const key of exact) {
      const equal = blend.srgb ? sameFloat(mine[key], theirs[key]) : mine[key] === theirs[key];
      if (!equal) return mismatch({ key, channel: c, js: mine[key], cpp: theirs[key], line });
    }
    if (blend.srgb && mine.stored !== theirs.stored) {
      // The encode's reciprocal square root is the processor's in llvmpipe and exact here.
      if (Math.abs(mine.stored - theirs.stored) > 1) return mismatch({ key: "stored", channel: c, js: mine.stored, line });
      ++count.storedOffByOne;
    }
  }
}

function compareText(line) {
  ++count.texts;
  const texts = { decimal: ",", stored: ", gespeichert %1" };
  const js = model.arithmeticText(line.fragment, texts);
  if (js === line.text) return;
  const stored = /, gespeichert \((\d+), (\d+), (\d+)\)$/;
  const mine = js.match(stored);
  const theirs = line.text.match(stored);
  if (line.fragment.blend.srgb && mine && theirs && js.replace(stored, "") === line.text.replace(stored, "") &&
      [1, 2, 3].every((k) => Math.abs(Number(mine[k]) - Number(theirs[k])) <= 1)) {
    ++count.textsOffByOne;
    return;
  }
  mismatch({ text: line.text, js, fragment: line.fragment });
}

function compareTables(line) {
  if (line.decoded) {
    line.decoded.forEach((value, byte) => {
      ++count.decoded;
      if (!sameFloat(model.srgbByteToLinear(byte), value)) mismatch({ decode: byte, js: model.srgbByteToLinear(byte), cpp: value });
      const source = model.sourceOfStored({ srgb: true }, [byte, byte, byte])[0];
      if (!sameFloat(source, line.sourceOfStored[byte])) mismatch({ sourceOfStored: byte, js: source, cpp: line.sourceOfStored[byte] });
    });
  } else {
    line.linear.forEach((value, k) => {
      ++count.encoded;
      const mine = model.linearToSrgbByte(fround(value));
      if (mine === line.encoded[k]) return;
      if (Math.abs(mine - line.encoded[k]) > 1) mismatch({ encode: value, js: mine, cpp: line.encoded[k] });
      else ++count.encodedOffByOne;
    });
  }
}

const started = Date.now();
const child = spawn(generator, generatorArguments, { stdio: ["ignore", "pipe", "inherit"] });
const lines = readline.createInterface({ input: child.stdout, crlfDelay: Infinity });
lines.on("line", (text) => {
  const line = JSON.parse(text);
  if (line.model) compareCase(line);
  else if (line.fragment) compareText(line);
  else compareTables(line);
});
child.on("close", (status) => {
  const seconds = ((Date.now() - started) / 1000).toFixed(1);
  console.log(`${count.cases} cases (${count.eightBit} at 8 bits, ${count.linear} in linear light), ` +
              `${count.channels} channels; ${count.decoded} decoded bytes, ${count.encoded} encoded values ` +
              `(${count.encodedOffByOne} one step off), ${count.texts} history lines ` +
              `(${count.textsOffByOne} in linear light with the stored byte one step off); ` +
              `sRGB stored bytes one step off: ${count.storedOffByOne}; mismatches: ${count.mismatches}; ${seconds} s`);
  for (const what of shown) console.log("MISMATCH " + JSON.stringify(what));
  const enough = count.cases >= 1000 && count.decoded === 256 && count.texts >= 100;
  if (!enough) console.log("too few cases: did the generator fail?");
  process.exit(status === 0 && enough && count.mismatches === 0 ? 0 : 1);
});
