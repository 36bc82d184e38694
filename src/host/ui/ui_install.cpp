#include "host/ui/ui_install.h"

#include "host/core/host_engine.h"
#include "host/ui/ui_service.h"

namespace sf::host {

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
