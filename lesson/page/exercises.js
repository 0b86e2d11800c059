// The lesson's exercises on the page: each answer checked against the tool's data, a hint before
// any answer, the worked solution only on request, and each result handed to the page's progress.
"use strict";

(function () {
  const data = new Map();  // id: the exercise's data, as exercises-data.js hands it over

  function add(list) {
    for (const exercise of list) data.set(exercise.id, exercise);
  }

  let texts = {};

  function element(name, text) {
    const made = document.createElement(name);
    if (text !== undefined) made.textContent = text;
    return made;
  }
  function filled(text, ...values) {
    return values.reduce((result, value, k) => result.replace("%" + (k + 1), value), text);
  }

  // The kinds answered by one radio button, with the buttons' name.
  const RadioNames = { order: "order", oit: "crossing" };

  // The student's answer as the data writes answers, or null where there is none to check.
  function answerOf(form, kind) {
    switch (kind) {
    case "colour":
    case "depth-write": {
      const channels = ["r", "g", "b"].map((name) => form.elements[name].value.trim());
      if (!channels.every((text) => /^\d{1,4}$/.test(text))) return null;
      return channels.map(Number);
    }
    case "depth":
      return Array.from(form.querySelectorAll("input[name=pass]:checked"), (box) => Number(box.value)).sort((a, b) => a - b);
    case "order":
    case "oit": {
      const chosen = form.querySelector("input[name=" + RadioNames[kind] + "]:checked");
      return chosen === null ? null : chosen.value;
    }
    case "recipe":
      return Array.from(form.querySelectorAll("ol.recipe > li"), (item) => item.dataset.item);
    }
    return null;
  }

  // The rules a recipe's order keeps, in the order they are checked, from each step's role and
  // depth as the tool found them at the pixel: the first one broken, with the steps it is about,
  // or null for an order that draws the scene right. The frame is drawn again and again, so the
  // depth mask at the start is the one its end leaves.
  function brokenRule(items, order) {
    const byId = new Map(items.map((item) => [item.id, item]));
    const steps = order.map((id) => byId.get(id));
    if (steps.length !== items.length || steps.some((step) => step === undefined)) return { rule: "steps", steps: [] };
    const drawn = (step) => step.role === "opaque" || step.role === "transparent";
    const clear = steps.findIndex((step) => step.role === "clear");
    // The mask that holds at a place: the last glDepthMask before it, else the frame's last one.
    const maskAt = (place) => {
      for (let k = place - 1; k >= 0; --k)
        if (steps[k].role === "mask-on" || steps[k].role === "mask-off") return { step: steps[k], before: false };
      for (let k = steps.length - 1; k > place; --k)
        if (steps[k].role === "mask-on" || steps[k].role === "mask-off") return { step: steps[k], before: true };
      return { step: null, before: false };
    };
    const early = steps.findIndex((step, place) => place < clear && drawn(step));
    if (early >= 0) return { rule: "after-clear", steps: [steps[early], steps[clear]] };
    const atClear = maskAt(clear);
    if (atClear.step !== null && atClear.step.role === "mask-off")
      return { rule: "clear-mask", steps: [steps[clear], atClear.step], before: atClear.before };
    for (let k = clear + 1; k < steps.length; ++k) {
      if (steps[k].role !== "opaque") continue;
      const mask = maskAt(k);
      if (mask.step !== null && mask.step.role === "mask-off")
        return { rule: "opaque-writes", steps: [steps[k], mask.step], before: mask.before };
    }
    const firstTransparent = steps.findIndex((step) => step.role === "transparent");
    const lateOpaque = steps.findIndex((step, place) => place > firstTransparent && step.role === "opaque");
    if (firstTransparent >= 0 && lateOpaque >= 0) return { rule: "opaque-first", steps: [steps[lateOpaque], steps[firstTransparent]] };
    for (let k = 0; k < steps.length; ++k) {
      if (steps[k].role !== "transparent") continue;
      const mask = maskAt(k);
      if (mask.step === null || mask.step.role === "mask-on")
        return { rule: "transparent-writes", steps: [steps[k], mask.step], before: mask.before };
    }
    // Back to front: a nearer part before a farther one; parts equally deep in either order.
    for (let k = 0; k < steps.length; ++k) {
      if (steps[k].role !== "transparent") continue;
      const farther = steps.find((step, place) => place > k && step.role === "transparent" && step.depth > steps[k].depth);
      if (farther !== undefined) return { rule: "back-to-front", steps: [steps[k], farther] };
    }
    return null;
  }

  const RuleTexts = {
    "after-clear": "exerciseRuleAfterClear",
    "clear-mask": "exerciseRuleClearMask",
    "opaque-writes": "exerciseRuleOpaqueWrites",
    "opaque-first": "exerciseRuleOpaqueFirst",
    "transparent-writes": "exerciseRuleTransparentWrites",
    "back-to-front": "exerciseRuleBackToFront",
  };

  function ruleHint(broken) {
    const [one, other] = broken.steps;
    const before = broken.before ? texts.exerciseRuleFrameBefore : "";
    if (broken.rule === "back-to-front")
      return filled(texts[RuleTexts[broken.rule]], one.label, other.label, one.depthText, other.depthText);
    return filled(texts[RuleTexts[broken.rule]] || "", one ? one.label : "", other ? other.label : "", before);
  }

  // What an order of an order exercise's fragments gives, by the page's blend model.
  function orderColour(order, words) {
    let colour = order.clear;
    for (const word of words) {
      const fragment = order.fragments[word];
      colour = fragment.blended
        ? window.MorventaBlend.arithmeticOf(order.blend, window.MorventaBlend.sourceOfStored(order.blend, fragment.source),
                                            fragment.alpha, colour).stored
        : fragment.source;
    }
    return colour;
  }

  // The hint for a chosen order, of that order: what it gives against the pixel's colour, and
  // where it differs from the order drawn, from its end, where blending over counts most.
  function orderHint(exercise, answer, general) {
    const order = exercise.order;
    const chosen = answer.split(",");
    const right = exercise.answer.split(",");
    const names = (words) => words.map((word) => order.fragments[word].name).join(" \u2192 ");
    const triple = (colour) => "(" + colour.join(", ") + ")";
    const colour = orderColour(order, chosen);
    const lines = [filled(texts.exerciseOrderGives, names(chosen), triple(colour), triple(order.final))];
    let code = "general:" + (general + 1);
    if (chosen.join(",") === right.slice().reverse().join(",")) {
      lines.push(texts.exerciseOrderReversed);
      code = "slip:other-order";
    } else if (!order.over) {
      lines.push(filled(texts.exerciseOrderFormula, order.formula));
    } else {
      let tail = 0;
      while (tail < chosen.length && chosen[chosen.length - 1 - tail] === right[right.length - 1 - tail]) ++tail;
      lines.push(tail === 0 ? filled(texts.exerciseOrderLast, order.fragments[chosen[chosen.length - 1]].name, triple(order.final))
                            : filled(texts.exerciseOrderTail, names(chosen.slice(chosen.length - tail))));
    }
    if (general > 0) {
      const channelNames = [texts.exerciseRed, texts.exerciseGreen, texts.exerciseBlue];
      const strong = channelNames.filter((name, c) => colour[c] - order.final[c] > 2);
      const weak = channelNames.filter((name, c) => order.final[c] - colour[c] > 2);
      if (strong.length > 0) lines.push(filled(texts.exerciseOrderStrong, strong.join(", ")));
      if (weak.length > 0) lines.push(filled(texts.exerciseOrderWeak, weak.join(", ")));
    }
    return { code, hint: lines.join(" ") };
  }

  // The verdict on an answer: right, or the hint that fits it and the code the page marks it with.
  function judge(exercise, kind, answer, wrongsBefore) {
    if (kind === "recipe" && Array.isArray(exercise.items)) {
      const broken = brokenRule(exercise.items, answer);
      return broken === null ? { right: true } : { right: false, code: "rule:" + broken.rule, hint: ruleHint(broken) };
    }
    if (same(kind, answer, exercise.answer)) return { right: true };
    const slip = exercise.slips.find((known) => same(kind, answer, known.answer));
    if (slip !== undefined) return { right: false, code: "slip:" + slip.slip, hint: slip.hint };
    const general = wrongsBefore >= 1 ? 1 : 0;
    if (kind === "order" && exercise.order && window.MorventaBlend) {
      const told = orderHint(exercise, answer, general);
      return { right: false, code: told.code, hint: told.hint };
    }
    return { right: false, code: "general:" + (general + 1), hint: exercise.hints[general] };
  }

  // A colour within 2 of each channel counts: rounding is explained, not graded.
  function same(kind, answer, expected) {
    if (kind === "colour" || kind === "depth-write")
      return answer.every((value, channel) => Math.abs(value - expected[channel]) <= 2);
    return JSON.stringify(answer) === JSON.stringify(expected);
  }

  function answerText(kind, answer) {
    if (kind === "colour" || kind === "depth-write") return "(" + answer.join(", ") + ")";
    if (Array.isArray(answer)) return answer.join(",");
    return String(answer);
  }

  // The stored answer back in the form's own fields, so a reload shows what was checked; a record
  // the form cannot show (another lesson's steps, a damaged store) leaves the fields as they are.
  function putBack(form, kind, text) {
    switch (kind) {
    case "colour":
    case "depth-write": {
      const channels = /^\((\d{1,4}), (\d{1,4}), (\d{1,4})\)$/.exec(text);
      if (channels === null) return null;
      ["r", "g", "b"].forEach((name, k) => { form.elements[name].value = channels[k + 1]; });
      return channels.slice(1).map(Number);
    }
    case "depth": {
      const passed = text === "" ? [] : text.split(",").map(Number);
      const boxes = Array.from(form.querySelectorAll("input[name=pass]"));
      if (!passed.every((number) => boxes.some((box) => Number(box.value) === number))) return null;
      for (const box of boxes) box.checked = passed.includes(Number(box.value));
      return passed;
    }
    case "order":
    case "oit": {
      const radio = Array.from(form.querySelectorAll("input[name=" + RadioNames[kind] + "]")).find((choice) => choice.value === text);
      if (radio === undefined) return null;
      radio.checked = true;
      return text;
    }
    case "recipe": {
      const list = form.querySelector("ol.recipe");
      const items = new Map(Array.from(list.children, (item) => [item.dataset.item, item]));
      const order = text.split(",");
      if (order.length !== items.size || !order.every((name) => items.has(name))) return null;
      list.append(...order.map((name) => items.get(name)));
      return order;
    }
    }
    return null;
  }

  // The form's answer as it stands, checked or not, in the stored answers' words; a colour's
  // fields as typed, each a number or empty.
  function draftOf(form, kind) {
    const answer = answerOf(form, kind);
    if (answer !== null) return answerText(kind, answer);
    if (kind !== "colour" && kind !== "depth-write") return "";
    // Fields not all filled in yet: each as typed where it is a number.
    const fields = ["r", "g", "b"].map((name) => form.elements[name].value.trim());
    return fields.every((text) => text === "") ? "" : fields.map((text) => (/^\d{1,4}$/.test(text) ? text : "")).join(",");
  }

  function putDraft(form, kind, text) {
    if (putBack(form, kind, text) !== null || (kind !== "colour" && kind !== "depth-write")) return;
    const fields = /^(\d{0,4}),(\d{0,4}),(\d{0,4})$/.exec(text);
    if (fields !== null) ["r", "g", "b"].forEach((name, k) => { form.elements[name].value = fields[k + 1]; });
  }

  function setUp(form, progress, review) {
    const exercise = data.get(form.dataset.id);
    const kind = form.dataset.kind;
    const verdict = form.querySelector(".verdict");
    const solution = form.querySelector(".solution");
    const state = { answer: "", right: false, hints: 0, shown: false, earned: false, draft: "", wrongs: 0 };
    const record = () => {
      if (!review)
        progress.record(exercise.id, { answer: state.answer, right: state.right, hints: state.hints, shown: state.shown,
                                       earned: state.earned, draft: state.draft });
    };
    // An answer given but not yet checked is kept too, so that a reload brings it back.
    const keepDraft = () => {
      if (review) return;
      const draft = draftOf(form, kind);
      state.draft = draft === state.answer ? "" : draft;
      if (progress.draft) progress.draft(exercise.id, state.draft);
    };
    form.addEventListener("input", keepDraft);
    form.addEventListener("change", keepDraft);
    function say(word, ...lines) {
      verdict.dataset.verdict = word;
      verdict.replaceChildren(...lines.map((line) => element("p", line)));
    }
    function showSolution() {
      // The lines number their own steps.
      const list = element("ul");
      for (const line of exercise.solution) list.append(element("li", line));
      solution.replaceChildren(element("p", texts.exerciseSolution), list);
      solution.hidden = false;
    }

    // A known slip gets its own hint, a recipe the rule it breaks; any other wrong answer the
    // general one, the second from the second wrong answer on.
    function sayWrong(answer) {
      const told = judge(exercise, kind, answer, state.wrongs - 1);
      verdict.dataset.hint = told.code;
      say("wrong", texts.exerciseWrong, told.hint);
    }
    // A solution looked at once the exercise was solved takes no credit away, and the page says so.
    const shownText = () => (state.earned ? texts.exerciseShownEarned : texts.exerciseShown);
    const rightText = () => (state.shown ? texts.exerciseRight + " " + shownText() : texts.exerciseRight);
    // What follows the verdict (an order-independent exercise's pictures) shows once there is one.
    function reveal() {
      form.querySelectorAll(".reveal").forEach((part) => { part.hidden = false; });
    }

    form.addEventListener("submit", (event) => {
      event.preventDefault();
      if (review) return;
      const answer = answerOf(form, kind);
      if (answer === null) {
        delete verdict.dataset.hint;
        say("invalid", kind in RadioNames ? texts.exerciseNothing : texts.exerciseInvalid);
        return;
      }
      state.answer = answerText(kind, answer);
      state.draft = "";
      reveal();
      if (judge(exercise, kind, answer, 0).right) {
        state.right = true;
        if (!state.shown) state.earned = true;
        delete verdict.dataset.hint;
        say("right", rightText());
      } else {
        state.right = false;
        state.wrongs += 1;
        state.hints += 1;
        sayWrong(answer);
      }
      record();
    });

    form.querySelector(".show-solution").addEventListener("click", () => {
      if (review) return;
      state.shown = true;
      reveal();
      showSolution();
      delete verdict.dataset.hint;
      say("shown", shownText());
      record();
    });

    // A recipe's steps move by their buttons; the moved step keeps the focus, and its new place is said.
    const list = form.querySelector("ol.recipe");
    if (list !== null) {
      const moved = element("p");
      moved.className = "moved";
      moved.setAttribute("aria-live", "polite");
      list.after(moved);
      list.addEventListener("click", (event) => {
        const button = event.target.closest("button");
        if (button === null || review) return;
        const item = button.closest("li");
        if (button.classList.contains("up") && item.previousElementSibling !== null)
          item.previousElementSibling.before(item);
        else if (button.classList.contains("down") && item.nextElementSibling !== null)
          item.nextElementSibling.after(item);
        else
          return;
        button.focus();
        const place = Array.prototype.indexOf.call(list.children, item) + 1;
        moved.textContent = filled(texts.exerciseMoved, item.querySelector(".item").textContent, place);
        keepDraft();
      });
    }

    return function restore(saved) {
      Object.assign(state, saved, { wrongs: saved.hints || 0 });
      const answer = state.answer ? putBack(form, kind, state.answer) : null;
      if (state.answer || state.shown) reveal();
      if (state.shown) showSolution();
      if (state.right)
        say("right", rightText());
      else if (state.shown)
        say("shown", shownText());
      else if (answer !== null)
        sayWrong(answer);
      // The unchecked answer last, over the checked one, as the student left the form.
      if (state.draft) putDraft(form, kind, state.draft);
      if (review) form.querySelectorAll("input, button").forEach((control) => { control.disabled = true; });
    };
  }

  function setUpExercises() {
    const forms = Array.from(document.querySelectorAll("form.exercise")).filter((form) => data.has(form.dataset.id));
    // progress.js is always on the page; where the browser keeps nothing, it keeps the records itself.
    const progress = window.MorventaProgress;
    const list = forms.map((form) => ({ id: form.dataset.id, kind: form.dataset.kind }));
    Promise.resolve(progress.start(list)).then(({ records, review }) => {
      for (const form of forms) {
        const restore = setUp(form, progress, review);
        restore((records && records[form.dataset.id]) || {});
        form.dataset.ready = "true";
      }
    }).catch((error) => {
      if (window.MorventaProblems !== undefined) window.MorventaProblems.show(String(error));
      else throw error;
    });
  }

  // The page's own verdict on an answer in the stored answers' form, for a teacher's tools and the
  // tests: right, or the code and hint a wrong answer gets as a first wrong answer.
  function check(id, answer) {
    const exercise = data.get(id);
    if (exercise === undefined) return null;
    return judge(exercise, exercise.kind, answer, 0);
  }

  window.MorventaExercises = { add, data, check };

  document.addEventListener("DOMContentLoaded", () => {
    texts = JSON.parse(document.body.dataset.texts);
    setUpExercises();
  });
})();
