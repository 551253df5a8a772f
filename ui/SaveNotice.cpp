/*
 * Compares the notice serial with the last one shown on each update, puts up the latest text when
 * they differ and hides the panel once its time is over.
 */
#include "ui/SaveNotice.h"

#include "engine/core/Dump.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/StorageNotices.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace hl {

void SaveNotice::awake() {
    // Notices posted while the scene was built (a recovered save) are still to be shown.
    shownSerial = 0;
    if (panel) panel->gameObject().setActive(false);
    DumpRegistry::add("notice", [this](Json& section) {
        section["text"] = label ? label->text : "";
        section["visible"] = visible;
        section["shown"] = shownSerial;
    });
}

void SaveNotice::update() {
    if (!panel || !label) return;
    const unsigned serial = StorageNotices::serial();
    if (serial != shownSerial) {
        // A newer notice replaces the text and restarts the time: shown at 10 s with showSeconds
        // 4, it hides on the first update from 14 s on.
        shownSerial = serial;
        label->text = StorageNotices::latest();
        panel->gameObject().setActive(true);
        visible = true;
        hideAt = Time::unscaledTime() + showSeconds;
    } else if (visible && Time::unscaledTime() >= hideAt) {
        panel->gameObject().setActive(false);
        visible = false;
    }
}

// The dump callback holds this component's pointer, so it must go with it.
void SaveNotice::onDestroy() { DumpRegistry::remove("notice"); }

} // namespace hl
