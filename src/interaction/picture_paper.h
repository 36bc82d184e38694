#pragma once
// A collectible picture lying in the level. The probe carries it to the examine point
// and counts it; the paper itself only moves to the layer of the camera that shows
// picked-up things, plays its clips and its read sound.

#include <string>
#include <vector>

#include "levelcontrol/picture_effect.h"
#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/component.h"
#include "platform/fields.h"
#include "platform/handle.h"
#include "platform/ui_types.h"

namespace sf {

class PicturePaper : public Component {
  public:
    static const FieldTable<PicturePaper>& fieldTable();

    effectType m_pictureEffectType = effectType::Null;
    int pictureLayer = 12;
    std::string m_showAnimationName;
    std::string m_readAnimationName;
    AudioClipRef m_pickupSound;
    std::vector<AudioClipRef> m_readSound;
    SpriteRef m_pictureIconUI;

    void ShowPaper();
    void ReadPaper();

    void onCreate() override;

  private:
    void play(const std::string& clip);

    Handle<Animation> m_paperAnimation;
};

}  // namespace sf
