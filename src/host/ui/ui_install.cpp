/*
 * Connects a UiService to an engine: the service becomes the engine's UI, the component types are
 * registered by name, and two script actions are added. Each action is a pair of functions: the
 * first checks a step's fields, the second carries the step out, and both return an error text
 * that is empty on success. The second reads its fields without testing that they exist, so it
 * relies on the first having accepted the step.
 */
#include "host/ui/ui_install.h"

#include "host/core/host_engine.h"
#include "host/ui/ui_service.h"

namespace sf::host {

// The run functions capture `ui` by reference, so it must live for as long as these commands can
// be run.
void installUi(HostEngine& engine, UiService& ui) {
    engine.setUi(ui);

    auto& types = engine.registry();
    types.add<UiRect>("UiRect");
    types.add<Canvas>("Canvas");
    types.add<Text>("Text");
    types.add<Image>("Image");
    types.add<Slider>("Slider");
    types.add<Button>("Button");
    types.add<PointerTrigger>("PointerTrigger");

    // {"do": "screen", "width": 1280, "height": 720}: the screen's size in pixels, as a
    // window reports it when it opens and when it is resized.
    engine.scriptCommands().add(
        "screen",
        [](const DataValue& step) -> std::string {
            if (auto err = allowKeys(step, {"width", "height"}); !err.empty())
                return err;
            for (const char* key : {"width", "height"}) {
                if (auto err = requireNumber(step, key); !err.empty())
                    return err;
                const double v = step.find(key)->asNumber();
                // The range is tested before the cast, because converting a double too large for
                // an int is undefined. A fraction fails the last test: 1280.5 casts to 1280, which
                // differs.
                if (v < 1 || v > 16384 || v != static_cast<int>(v))
                    return "\"" + std::string(key) +
                           "\" must be a whole number of pixels from 1 to 16384";
            }
            return {};
        },
        [&ui](HostEngine&, const DataValue& step) -> std::string {
            ui.setScreenSize({static_cast<float>(step.find("width")->asNumber()),
                              static_cast<float>(step.find("height")->asNumber())});
            return {};
        });

    // {"do": "click", "object": "Canvas/Pause/Resume"}
    engine.scriptCommands().add(
        "click",
        [](const DataValue& step) {
            if (auto err = allowKeys(step, {"object"}); !err.empty())
                return err;
            return requireString(step, "object");
        },
        [&ui](HostEngine& host, const DataValue& step) -> std::string {
            const std::string& path = step.find("object")->asString();
            GameObject* o = host.scene().findPath(path);
            if (!o)
                return "no object at \"" + path + "\"";
            return ui.click(*o);
        });
}

}  // namespace sf::host
