#include "ui/menu.h"

#include <cstdio>

#include "app/globals.h"
#include "ui/text.h"

namespace {

const int MarkerX = PanelTextX;
const int MenuLines = 5;

}  // namespace

void DrawMenu(const char* lines, int line) {
  DrawDialogPanel();
  DrawFrameText(FontLarge, lines, MenuX, PanelTextY, PanelLineGap);
  // Empty leading lines move the marker down to the chosen line.
  char marker[MenuLines + 3];
  int newlines = line < 1 ? 0 : line > MenuLines ? MenuLines - 1 : line - 1;
  snprintf(marker, sizeof marker, "%.*s>>", newlines, "\n\n\n\n");
  DrawFrameText(FontLarge, marker, MarkerX, PanelTextY, PanelLineGap);
}
