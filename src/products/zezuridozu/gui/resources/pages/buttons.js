// Picture buttons: the pressed picture while the mouse button is down on one,
// the normal picture again on release or when the pointer leaves; Space
// presses the focused one, so the dialog can be answered from the keyboard.
for (const button of document.querySelectorAll("img.button")) {
  const normal = button.getAttribute("src");
  const pressed = button.dataset.pressed;
  button.addEventListener("mousedown", () => { button.src = pressed; });
  button.addEventListener("mouseup", () => { button.src = normal; });
  button.addEventListener("mouseout", () => { button.src = normal; });
  button.addEventListener("keydown", (event) => {
    if (event.key === " ") {
      event.preventDefault();
      button.src = pressed;
    }
  });
  button.addEventListener("keyup", (event) => {
    if (event.key === " ") {
      event.preventDefault();
      button.src = normal;
      button.click();
    }
  });
}
