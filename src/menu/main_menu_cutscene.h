#pragma once
// The menu's background: its pictures fly one after another, each flight followed by
// a pause of 1 to 5 whole seconds, except the last one, after which the first picture
// flies again at once.

#include <string>
#include <vector>

#include "platform/animation.h"
#include "platform/component.h"
#include "platform/fields.h"
#include "platform/handle.h"
#include "platform/routine.h"

namespace sf {

class MainMenuCutscene : public Component {
  public:
    static const FieldTable<MainMenuCutscene>& fieldTable();
    // Pauses are drawn from kShortestPause to kLongestPause seconds, both included.
    static constexpr int kShortestPause = 1;
    static constexpr int kLongestPause = 5;

    std::vector<Handle<Animation>> m_pictures;
    std::string m_flyAnim;
    float m_flyTime = 0;

    Routine WaitForPictureFly();
    Routine WaitRandom(float time);

    void onUpdate() override;

  private:
    int m_pictureID = 0;
    bool m_playing = false;
};

}  // namespace sf
