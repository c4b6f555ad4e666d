#pragma once

namespace kovra {

class frmAbout;

// KovraPage_3's About box: a menu bar with one menu, "About KovraPage and KovraSystems", whose
// items mnuOK and mnuHelp do what the OK and help buttons do. The box grows by the menu bar's
// height and its controls move below it, the separator and the buttons a little further down.
void AddAboutMenu(frmAbout& about);

} // namespace kovra
