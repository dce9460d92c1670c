// Enter is the window's own key, so a link of these pages follows Space as
// well; and the menu marks the page that is shown.
for (const link of document.querySelectorAll("a[href]")) {
  link.addEventListener("keydown", (event) => {
    if (event.key === " ") {
      event.preventDefault();
      link.click();
    }
  });
  if (link.closest("nav") && link.getAttribute("href") === location.pathname.slice(1)) {
    link.classList.add("current");
  }
}
