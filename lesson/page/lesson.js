// The lesson page: every pixel's history read from the packed planes of each view, the explorer
// that shows it, and the pictures shown one at a time (exercises.js checks the answers, progress.js
// keeps them).
"use strict";

(function () {
  const MaximumToldFragments = 254;
  const WindowDepthSteps = 16777215;
  const DepthWords = ["off", "passed", "failed"];
  const SideWords = [null, "front", "back"];

  const packed = new Map();   // id: the view as its script handed it over
  const decoded = new Map();  // id: a promise of its planes
  const views = [];

  function addView(view) {
    packed.set(view.id, view);
    views.push({ id: view.id, args: view.args.slice(), size: view.size.slice() });
  }

  async function inflate(base64) {
    try {
      const binary = atob(base64);
      const bytes = new Uint8Array(binary.length);
      for (let k = 0; k < binary.length; ++k) bytes[k] = binary.charCodeAt(k);
      const stream = new Blob([bytes]).stream().pipeThrough(new DecompressionStream("deflate"));
      return new Uint8Array(await new Response(stream).arrayBuffer());
    } catch (error) {
      // Said once on the page; each explorer and exercise says what it cannot do without it.
      if (window.MorventaProblems) MorventaProblems.show(filled(texts.problemInflate, error.message));
      throw error;
    }
  }

  function told(counts, pixel) {
    return Math.min(counts[pixel], MaximumToldFragments);
  }

  // The planes in the order the tool packs them: counts, clear, final and sorted colours, then
  // for each layer its steps, flags, sources, results and depth differences.
  function unpack(view, bytes) {
    const [width, height] = view.size;
    const pixels = width * height;
    let offset = 0;
    const take = (length) => bytes.subarray(offset, (offset += length));
    const planes = { width, height, pixels, counts: take(pixels), clear: take(3 * pixels), final: take(3 * pixels),
                     sorted: take(3 * pixels), layers: [] };
    for (const length of view.layers) {
      const layer = { length, step: take(length), flags: take(length), source: take(3 * length),
                      after: take(3 * length), depth: new Uint32Array(length), rowStart: new Uint32Array(height + 1) };
      const differences = take(3 * length);
      let depth = 0;
      for (let k = 0; k < length; ++k) {
        depth = (depth + (differences[k] | differences[length + k] << 8 | differences[2 * length + k] << 16)) & WindowDepthSteps;
        layer.depth[k] = depth;
      }
      planes.layers.push(layer);
    }
    if (offset !== bytes.length) throw new Error("the history of view " + view.id + " is damaged");
    // Where each row's fragments begin in each layer.
    planes.layers.forEach((layer, index) => {
      let place = 0;
      for (let y = 0; y < height; ++y) {
        layer.rowStart[y] = place;
        for (let pixel = y * width; pixel < (y + 1) * width; ++pixel) if (told(planes.counts, pixel) > index) ++place;
      }
      layer.rowStart[height] = place;
    });
    return planes;
  }

  function planesOf(view) {
    if (!decoded.has(view.id)) decoded.set(view.id, inflate(view.planes).then((bytes) => unpack(view, bytes)));
    return decoded.get(view.id);
  }

  function colour(plane, place, length) {
    return [plane[place], plane[length + place], plane[2 * length + place]];
  }

  // The object that morventa-snapshot --pixel X,Y --json prints for the view.
  function historyAt(view, planes, x, y) {
    const pixel = y * planes.width + x;
    const fragments = [];
    const clear = colour(planes.clear, pixel, planes.pixels);
    let before = clear;
    for (let index = 0; index < told(planes.counts, pixel); ++index) {
      const layer = planes.layers[index];
      let place = layer.rowStart[y];
      for (let left = y * planes.width; left < pixel; ++left) if (told(planes.counts, left) > index) ++place;
      const step = view.steps[layer.step[place]];
      const side = layer.flags[place] >> 2;
      const fragment = {
        index: index + 1, id: step.id, face: step.face, face_seen: step.face_seen, side: SideWords[side],
        step: step.names[side],
        before: before.slice(), source: colour(layer.source, place, layer.length), alpha: step.alpha,
        depth_test: DepthWords[layer.flags[place] & 3], blended: step.blended,
        after: colour(layer.after, place, layer.length),
        depth: Number((layer.depth[place] / WindowDepthSteps).toPrecision(8)),
      };
      if (step.blended) fragment.blend = Object.assign({}, view.blend);
      fragments.push(fragment);
      before = fragment.after;
    }
    return { pixel: [x, y], clear, final: colour(planes.final, pixel, planes.pixels),
             truncated: planes.counts[pixel] > MaximumToldFragments,
             sorted: colour(planes.sorted, pixel, planes.pixels), fragments };
  }

  function history(id, x, y) {
    const view = packed.get(id);
    if (view === undefined) return Promise.reject(new Error("no view " + id));
    const [width, height] = view.size;
    if (!Number.isInteger(x) || !Number.isInteger(y) || x < 0 || y < 0 || x >= width || y >= height)
      return Promise.reject(new RangeError("pixel " + x + "," + y + " lies outside the picture of view " + id));
    return planesOf(view).then((planes) => historyAt(view, planes, x, y));
  }

  window.MorventaLesson = { views, history, addView };

  // What follows is the page itself.
  let texts = {};

  function filled(text, ...values) {
    return values.reduce((result, value, k) => result.replace("%" + (k + 1), value), text);
  }
  function decimal(value, digits) {
    return value.toFixed(digits).replace(".", texts.decimal);
  }
  function triple(rgb) {
    return "(" + rgb.join(", ") + ")";
  }
  function element(name, text) {
    const made = document.createElement(name);
    if (text !== undefined) made.textContent = text;
    return made;
  }
  function swatched(rgb) {
    const cell = element("td");
    const swatch = element("span");
    swatch.className = "swatch";
    swatch.style.backgroundColor = "rgb(" + rgb.join(",") + ")";
    swatch.setAttribute("aria-hidden", "true");
    cell.append(swatch, triple(rgb));
    return cell;
  }

  // The history's blend line, by the blend model that blend-model.js shares with the calculator.
  // Under sRGB it names GL's stored byte, which the model can miss by one (texts.srgbNote says why).
  function blendText(fragment) {
    if (fragment.depth_test === "failed") return texts.discarded;
    if (!fragment.blended) return texts.unblended;
    const blend = fragment.blend;
    let text = MorventaBlend.arithmeticText(fragment, texts, blend.srgb ? fragment.after : undefined);
    const examples = blend.src === "src-alpha" && blend.dst === "one-minus-src-alpha" && blend.equation === "add";
    if (!examples || blend.srgb) {
      let names = blend.equation === "min" || blend.equation === "max" ? blend.equation
                                                                        : blend.src + ", " + blend.dst + ", " + blend.equation;
      if (blend.srgb) names += texts.linear;
      text = filled(texts.blendedWith, names) + ": " + text;
    }
    const model = MorventaBlend.fragmentArithmetic(fragment).stored;
    if (!blend.srgb && model.some((byte, channel) => byte !== fragment.after[channel]))
      text += " " + filled(texts.driver, triple(fragment.after), triple(model));
    return text;
  }
  window.MorventaLesson.blendText = blendText;

  // A history as a table: each fragment with its colours, depth test and arithmetic.
  function historyElement(h) {
    const shown = element("div");
    const summary = filled(texts.caption, h.pixel[0], h.pixel[1], triple(h.clear), triple(h.final));
    const table = element("table");
    table.append(element("caption", summary));
    const head = element("tr");
    for (const column of texts.columns) {
      const cell = element("th", column);
      cell.scope = "col";
      head.append(cell);
    }
    table.append(element("thead"));
    table.tHead.append(head);
    const body = element("tbody");
    for (const fragment of h.fragments) {
      const row = element("tr");
      row.append(element("td", String(fragment.index)), element("td", fragment.step), swatched(fragment.before),
                 swatched(fragment.source), element("td", decimal(Math.min(Math.max(fragment.alpha, 0), 1), 2)),
                 element("td", decimal(fragment.depth, 6)), element("td", texts.depthTest[DepthWords.indexOf(fragment.depth_test)]),
                 element("td", blendText(fragment)), swatched(fragment.after));
      // Each cell names its column, which a phone's page shows before it when a row wraps.
      Array.from(row.cells).forEach((cell, column) => { cell.dataset.label = texts.columns[column]; });
      body.append(row);
    }
    table.append(body);
    if (h.fragments.length === 0) shown.append(element("p", summary), element("p", texts.none));
    else shown.append(table);
    shown.firstChild.classList.add("summary");
    if (h.fragments.some((fragment) => fragment.blended && fragment.depth_test !== "failed" && fragment.blend.srgb))
      shown.append(element("p", texts.srgbNote));
    if (h.truncated) shown.append(element("p", filled(texts.truncated, MaximumToldFragments)));
    shown.append(element("p", filled(texts.sorted, triple(h.sorted))));
    return shown;
  }

  function setUpExplorer(explorer) {
    const id = explorer.dataset.view;
    const frame = explorer.querySelector(".frame");
    const picture = frame.querySelector("img");
    const marker = frame.querySelector(".marker");
    const output = explorer.querySelector(".pixel-history");
    let at = null;
    let asked = 0;
    // The picture shows a part of the frame, data-crop "x y width height" in the frame's pixels;
    // the whole frame where it says none.
    function part() {
      const [width, height] = packed.get(id).size;
      const crop = (picture.dataset.crop || "").split(" ").map(Number);
      return crop.length === 4 && crop.every(Number.isFinite) ? crop : [0, 0, width, height];
    }
    function show(x, y) {
      const [left, top, width, height] = part();
      at = [Math.min(Math.max(x, left), left + width - 1), Math.min(Math.max(y, top), top + height - 1)];
      marker.hidden = false;
      marker.style.left = ((at[0] - left + 0.5) / width * 100) + "%";
      marker.style.top = ((at[1] - top + 0.5) / height * 100) + "%";
      const question = ++asked;
      output.textContent = texts.loading;
      history(id, at[0], at[1]).then((h) => {
        if (question === asked) output.replaceChildren(historyElement(h));
      }, () => {
        if (question === asked) output.textContent = texts.problemHistory;
      });
    }
    picture.addEventListener("click", (event) => {
      const box = picture.getBoundingClientRect();
      const [left, top, width, height] = part();
      show(left + Math.floor((event.clientX - box.left) * width / box.width), top + Math.floor((event.clientY - box.top) * height / box.height));
    });
    const moves = { ArrowLeft: [-1, 0], ArrowRight: [1, 0], ArrowUp: [0, -1], ArrowDown: [0, 1] };
    frame.addEventListener("keydown", (event) => {
      const move = moves[event.key];
      const [left, top, width, height] = part();
      const middle = [left + (width >> 1), top + (height >> 1)];
      if (move !== undefined) {
        const step = event.shiftKey ? 10 : 1;
        const from = at === null ? middle : at;
        show(from[0] + move[0] * step, from[1] + move[1] * step);
      } else if ((event.key === "Enter" || event.key === " ") && at === null) {
        show(middle[0], middle[1]);
      } else {
        return;
      }
      event.preventDefault();
    });
  }

  // Pictures shown one at a time: steps with previous and next, a turning scene with a slider and
  // play and pause. Each picture's name says what it shows.
  function setUpSequence(figure) {
    const pictures = Array.from(figure.querySelectorAll(".sequence-pictures img"));
    const name = figure.querySelector(".sequence-name");
    const previous = figure.querySelector("button.previous");
    const next = figure.querySelector("button.next");
    const play = figure.querySelector("button.play");
    const slider = figure.querySelector("input[type=range]");
    const last = pictures.length - 1;
    let at = 0;
    let timer = null;
    function show(index) {
      at = Math.min(Math.max(index, 0), last);
      pictures.forEach((picture, k) => { picture.hidden = k !== at; });
      name.textContent = filled(figure.dataset.counter, at + 1, pictures.length, pictures[at].dataset.name);
      if (slider !== null) {
        slider.value = String(at);
        slider.setAttribute("aria-valuetext", pictures[at].dataset.name);
      }
      // Buttons stay focusable at the ends, so that a keyboard user's place is not lost.
      if (previous !== null) previous.setAttribute("aria-disabled", String(at === 0));
      if (next !== null) next.setAttribute("aria-disabled", String(at === last));
    }
    function playing(on) {
      if (on === (timer !== null)) return;
      if (on) timer = setInterval(() => show(at === last ? 0 : at + 1), 100);
      else {
        clearInterval(timer);
        timer = null;
      }
      play.setAttribute("aria-pressed", String(on));
      play.textContent = on ? play.dataset.pause : play.dataset.play;
    }
    if (previous !== null) previous.addEventListener("click", () => show(at - 1));
    if (next !== null) next.addEventListener("click", () => show(at + 1));
    if (play !== null) play.addEventListener("click", () => playing(timer === null));
    if (slider !== null) {
      slider.addEventListener("input", () => {
        playing(false);
        show(Number(slider.value));
      });
    }
    figure.addEventListener("keydown", (event) => {
      if (slider !== null || event.target.tagName === "INPUT") return;
      const move = { ArrowLeft: -1, ArrowRight: 1, Home: -at, End: last - at }[event.key];
      if (move === undefined) return;
      show(at + move);
      event.preventDefault();
    });
    figure.querySelector(".sequence-controls").hidden = false;
    show(0);
  }

  document.addEventListener("DOMContentLoaded", () => {
    texts = JSON.parse(document.body.dataset.texts);
    document.querySelectorAll(".explorer").forEach(setUpExplorer);
    document.querySelectorAll("figure.sequence").forEach(setUpSequence);
  });
})();
