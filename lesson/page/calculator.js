// The blend calculator: one blend of a source over a destination under any of the lab's factors and equations, worked out by blend-model.js as a pixel's history writes it.
"use strict";

(function () {
  // What a new calculator shows: blue at half alpha over red, the lesson's first blend.
  const Start = {
    destination: [255, 0, 0],
    source: [0, 0, 255],
    alpha: "0.5",
    src: "src-alpha",
    dst: "one-minus-src-alpha",
    equation: "add",
    constant: ["0", "0", "0", "0"],
    linear: false,
  };

  let texts = {};
  let made = 0;

  function element(name, properties, ...children) {
    const created = document.createElement(name);
    Object.assign(created, properties || {});
    created.append(...children);
    return created;
  }

  function decimalText(text) {
    return String(text).replace(".", texts.decimal || ".");
  }

  // A number as typed, with either decimal sign; null unless within the range.
  function number(text, lowest, highest, whole) {
    const plain = text.trim().replace(",", ".");
    const pattern = whole ? /^\d{1,3}$/ : /^(\d+(\.\d*)?|\.\d+)$/;
    if (!pattern.test(plain)) return null;
    const value = Number(plain);
    return value >= lowest && value <= highest ? value : null;
  }

  function labelled(text, control) {
    return element("label", { className: "calc-field" }, text + " ", control);
  }

  function numberField(name, value, decimal) {
    return element("input", {
      name, value: decimal ? decimalText(value) : String(value), type: "text", autocomplete: "off",
      inputMode: decimal ? "decimal" : "numeric", size: 5,
    });
  }

  function group(legend, ...fields) {
    return element("fieldset", { className: "calc-group" }, element("legend", {}, legend), ...fields);
  }

  function choice(name, label, table, chosen) {
    const select = element("select", { name });
    for (const [word, text] of table) select.append(element("option", { value: word, selected: word === chosen }, text));
    return element("label", { className: "calc-choice" }, label + " ", select);
  }

  function setUp(box) {
    const [red, green, blue, alphaWord] = texts.calcChannels;
    const channelNames = [red, green, blue];
    const prefix = "calc" + ++made + "-";
    const form = element("form", { className: "calculator", noValidate: true });
    form.setAttribute("aria-labelledby", prefix + "title");
    const destination = channelNames.map((text, c) => labelled(text, numberField("destination" + c, Start.destination[c])));
    const source = channelNames.map((text, c) => labelled(text, numberField("source" + c, Start.source[c])));
    source.push(labelled(alphaWord, numberField("alpha", Start.alpha, true)));
    const constant = [...channelNames, alphaWord].map((text, c) => labelled(text, numberField("constant" + c, Start.constant[c], true)));
    const linear = element("input", { name: "linear", type: "checkbox", checked: Start.linear });
    const swatch = element("span", { className: "swatch" });
    swatch.setAttribute("aria-hidden", "true");
    const stored = element("span", { className: "calc-stored" });
    const arithmetic = element("p", { className: "calc-arithmetic" });
    const output = element("output", { className: "calc-output" }, element("p", { className: "calc-result" }, swatch, stored), arithmetic);
    output.setAttribute("aria-live", "polite");
    form.append(element("h3", { id: prefix + "title" }, texts.calcTitle), element("p", {}, texts.calcIntro),
                group(texts.calcDestination, ...destination), group(texts.calcSource, ...source),
                element("div", { className: "calc-choices" }, choice("src", texts.calcSourceFactor, texts.calcFactors, Start.src),
                        choice("dst", texts.calcDestinationFactor, texts.calcFactors, Start.dst),
                        choice("equation", texts.calcEquation, texts.calcEquations, Start.equation)),
                group(texts.calcConstant, ...constant),
                element("p", {}, element("label", { className: "calc-field" }, linear, " " + texts.calcLinear)), output);

    function update() {
      const field = (name) => form.elements[name].value;
      const bytes = (name) => [0, 1, 2].map((c) => number(field(name + c), 0, 255, true));
      const before = bytes("destination");
      const sourceBytes = bytes("source");
      const alpha = number(field("alpha"), 0, 1, false);
      const blendColour = [0, 1, 2, 3].map((c) => number(field("constant" + c), 0, 1, false));
      if ([...before, ...sourceBytes, alpha, ...blendColour].includes(null)) {
        delete output.dataset.stored;
        swatch.hidden = true;
        stored.textContent = texts.calcInvalid;
        arithmetic.textContent = "";
        return;
      }
      // The fragment as the history's JSON gives it, which the model works out alike.
      const fragment = {
        before, source: sourceBytes, alpha,
        blend: { src: field("src"), dst: field("dst"), equation: field("equation"), constant: blendColour, srgb: form.elements.linear.checked },
      };
      const result = MorventaBlend.fragmentArithmetic(fragment).stored;
      output.dataset.stored = result.join(",");
      swatch.hidden = false;
      swatch.style.backgroundColor = "rgb(" + result.join(",") + ")";
      stored.textContent = texts.calcResult.replace("%1", "(" + result.join(", ") + ")");
      arithmetic.textContent = MorventaBlend.arithmeticText(fragment, texts);
    }
    const guarded = window.MorventaProblems ? window.MorventaProblems.guard(update) : update;
    form.addEventListener("input", guarded);
    form.addEventListener("change", guarded);
    form.addEventListener("submit", (event) => event.preventDefault());
    box.replaceChildren(form);
    update();
  }

  document.addEventListener("DOMContentLoaded", () => {
    texts = window.MorventaProblems ? window.MorventaProblems.texts() : JSON.parse(document.body.dataset.texts || "{}");
    document.querySelectorAll("div.blend-calculator").forEach((box) => {
      try {
        setUp(box);
      } catch (error) {
        if (window.MorventaProblems) window.MorventaProblems.show(texts.problemScript.replace("%1", error.message));
        else throw error;
      }
    });
  });
})();
