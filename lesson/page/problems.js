// The page's one line for whatever goes wrong in it, shown at the top of <main>, so that a failure is seen on the page and not only in a console.
"use strict";

(function () {
  let shown = null;    // the line, once there is one
  let waiting = null;  // a text that came before the page's body did

  // The words of the page, which the body carries; a failure before it exists waits for it.
  function texts() {
    try {
      return JSON.parse(document.body.dataset.texts || "{}");
    } catch (error) {
      return {};
    }
  }

  // The first failure stays: it is usually the cause of the others, and one line is read, several
  // are not. Later ones go to the console only.
  // text: the line, or what makes it once the page's words are there.
  function show(text) {
    if (shown !== null || waiting !== null) {
      console.info(typeof text === "function" ? text() : String(text));
      return;
    }
    if (document.body === null || document.readyState === "loading") {
      waiting = text;
      return;
    }
    const line = typeof text === "function" ? text() : String(text);
    let main = document.querySelector("main");
    if (main === null) {
      main = document.createElement("main");
      document.body.prepend(main);
    }
    shown = main.querySelector("p.page-problem");
    if (shown === null) {
      shown = document.createElement("p");
      shown.className = "page-problem";
      shown.setAttribute("role", "alert");
      main.prepend(shown);
    }
    shown.textContent = line;
  }

  document.addEventListener("DOMContentLoaded", () => {
    if (waiting === null) return;
    const line = waiting;
    waiting = null;
    show(line);
  });

  function described(error) {
    if (error instanceof Error) return error.message;
    return error === undefined || error === null ? "" : String(error);
  }

  // What a script left unhandled, in the page's words: the script's own message, where the
  // browser tells it.
  function unhandled(detail) {
    show(() => {
      const words = texts();
      const template = words.problemScript || "%1";
      return template.replace("%1", detail || words.problemUnknown || "?");
    });
  }

  // A script of another origin tells nothing but "Script error.", which would say nothing here.
  window.addEventListener("error", (event) => unhandled(described(event.error) || (event.error ? event.message : "")));
  window.addEventListener("unhandledrejection", (event) => unhandled(described(event.reason)));

  // A browser tells a page loaded from file:// nothing of its own scripts' errors ("Script
  // error."): the page's handlers are wrapped in this, which says what went wrong.
  function guard(handler) {
    return function (...parameters) {
      try {
        return handler.apply(this, parameters);
      } catch (error) {
        unhandled(described(error));
        return undefined;
      }
    };
  }

  window.MorventaProblems = { show, texts, guard };
})();
