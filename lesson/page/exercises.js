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

  function setUp(form, progress, review) {
    const exercise = data.get(form.dataset.id);
    const kind = form.dataset.kind;
    const verdict = form.querySelector(".verdict");
    const solution = form.querySelector(".solution");
    const state = { answer: "", right: false, hints: 0, shown: false, wrongs: 0 };
    const record = () => {
      if (!review) progress.record(exercise.id, { answer: state.answer, right: state.right, hints: state.hints, shown: state.shown });
    };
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

    // A known slip gets its own hint; any other wrong answer the general one, the second from the
    // second wrong answer on.
    function sayWrong(answer) {
      const slip = exercise.slips.find((known) => same(kind, answer, known.answer));
      let hint;
      if (slip !== undefined) {
        hint = slip.hint;
        verdict.dataset.hint = "slip:" + slip.slip;
      } else {
        const general = state.wrongs >= 2 ? 1 : 0;
        hint = exercise.hints[general];
        verdict.dataset.hint = "general:" + (general + 1);
      }
      say("wrong", texts.exerciseWrong, hint);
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
      if (same(kind, answer, exercise.answer)) {
        state.right = true;
        delete verdict.dataset.hint;
        say("right", state.shown ? texts.exerciseRight + " " + texts.exerciseShown : texts.exerciseRight);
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
      showSolution();
      delete verdict.dataset.hint;
      say("shown", texts.exerciseShown);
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
      });
    }

    return function restore(saved) {
      Object.assign(state, saved, { wrongs: saved.hints || 0 });
      const answer = state.answer ? putBack(form, kind, state.answer) : null;
      if (state.shown) showSolution();
      if (state.right)
        say("right", state.shown ? texts.exerciseRight + " " + texts.exerciseShown : texts.exerciseRight);
      else if (state.shown)
        say("shown", texts.exerciseShown);
      else if (answer !== null)
        sayWrong(answer);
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

  window.MorventaExercises = { add, data };

  document.addEventListener("DOMContentLoaded", () => {
    texts = JSON.parse(document.body.dataset.texts);
    setUpExercises();
  });
})();
