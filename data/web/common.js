// Shared by the scoreboard and the entry page: field codes in the players'
// words, and the live state through the WebSocket.
"use strict";

const Ochebox = (() => {
  const german = (navigator.language || "").toLowerCase().startsWith("de");
  const words = german
    ? { bull: "Bull", miss: "Daneben", bust: "Überworfen", leg: "Legs", set: "Sätze", round: "Runde",
        checkout: "Checkout", turn: "Aufnahme", last: "Letzte Aufnahmen", waiting: "Warte auf ein Spiel …",
        offline: "Keine Verbindung – neuer Versuch …", over: "Spiel beendet", toGo: "Rest" }
    : { bull: "Bull", miss: "Miss", bust: "Bust", leg: "Legs", set: "Sets", round: "Round",
        checkout: "Checkout", turn: "Turn", last: "Last turns", waiting: "Waiting for a game …",
        offline: "No connection – trying again …", over: "Game over", toGo: "To go" };

  // "T20", "D16" stay; a single is its number; "SS25" 25; "D25" Bull; a miss Miss.
  function field(code) {
    if (!code || code === "na") return "";
    if (code === "0" || code === "00") return words.miss;
    if (code === "D25") return words.bull;
    if (code === "SS25") return "25";
    if (code.startsWith("LS") || code.startsWith("SS")) return code.substring(2);
    return code;
  }

  // Calls onState(state) with every state pushed, onStatus(connected) on each
  // change of the connection; connects again after a drop.
  function live(onState, onStatus) {
    let delay = 500;
    function connect() {
      const scheme = location.protocol === "https:" ? "wss:" : "ws:";
      const socket = new WebSocket(`${scheme}//${location.host}/api/events`);
      socket.onopen = () => { delay = 500; onStatus(true); };
      socket.onmessage = (event) => {
        try { onState(JSON.parse(event.data)); } catch (e) { /* a broken message is skipped */ }
      };
      socket.onclose = () => {
        onStatus(false);
        setTimeout(connect, delay);
        delay = Math.min(delay * 2, 5000);
      };
    }
    connect();
  }

  return { words, field, live };
})();
