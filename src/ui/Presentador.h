#pragma once
// Installs the program's own windows as the presenter of the message seam:
// messages and prompts in MsgFrm, failed statements in FrmCapturaError. Also
// starts following the loaded windows. Call once, after the QApplication is
// created.

namespace seam {
struct Request;
struct Answer;
}  // namespace seam

namespace ui {

void installPresenter();
// The presenter itself (what installPresenter installs).
seam::Answer presenta(const seam::Request& request);

}  // namespace ui
