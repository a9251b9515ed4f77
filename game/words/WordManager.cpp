/*
 * Keeps the word being spelled and its row of letter slots. In _correctWord a found letter is
 * replaced by a space, so what remains is what is still missing, while _letter holds the slots
 * built in the same order. A gate's event replaces the word and rebuilds the slots; AddLetter
 * marks a letter at once and sends a copy flying to its slot, which lights up on arrival.
 * CheckResults runs the closing animation, and its last slot hides the area again.
 */
#include "game/words/WordManager.h"

#include <cctype>

#include "engine/audio/AudioSource.h"
#include "engine/data/Registry.h"
#include "engine/render/Camera.h"
#include "engine/scene/FindObjects.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/util/Extentions.h"
#include "game/words/WordTrigger.h"

namespace BRELLIX {

namespace {
constexpr engine::Color MISSING{0.f, 0.f, 0.f, 1.f};
constexpr engine::Color COLLECTED{1.f, 1.f, 1.f, 1.f};
constexpr engine::Color SPACE_SLOT{0.f, 0.f, 0.f, 0.f};

engine::Text* TextOf(engine::GameObject* go) { return go ? go->GetComponent<engine::Text>() : nullptr; }
}  // namespace

void WordManager::SubscribeEvents() {
    // Reaches only the gates that exist at the time of the call.
    for (WordTrigger* gate : engine::FindObjectsOfType<WordTrigger>())
        gate->OnWordChanged.Subscribe(this, &WordManager::WordManagerOnWordChanged);
}

void WordManager::WordManagerOnWordChanged(const std::string& word) {
    // A hide scheduled by ResetToNormal may still be pending for the previous word and would
    // otherwise hide the area just shown.
    CancelInvoke("DisableWordArea");
    Extentions::Show(_wordArea);
    _correctWord = word;
    ChangeWord();
}

void WordManager::ChangeWord() {
    // AddLetter compares characters exactly, so a lower-case letter left here would never match a
    // capital from a ball.
    for (char& c : _correctWord) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // Letters still in flight carry the earlier number, which lets OnLetterArrived tell that their
    // word is gone.
    ++_wordGeneration;
    ScaleFactor = _correctWord.empty() ? 0.f : 0.5f / static_cast<float>(_correctWord.size());
    if (_wordArea) {
        // Loops over a copy, because detaching a child changes the parent's own list.
        for (engine::Transform* child : std::vector<engine::Transform*>(_wordArea->transform()->Children())) {
            // Detach now so the layout and the new slots never see the old ones.
            child->gameObject()->SetActive(false);
            child->SetParent(nullptr, false);
            engine::Object::Destroy(child->gameObject());
        }
    }
    _letter.clear();
    for (char c : _correctWord) {
        engine::GameObject* slot = _wordText.Instantiate(_wordArea ? _wordArea->transform() : nullptr, false);
        if (!slot) continue;
        if (auto* text = TextOf(slot)) {
            // A space gets a slot too, which keeps slot indices in step with the word; its "0" is
            // drawn fully transparent.
            text->SetText(c == ' ' ? "0" : std::string(1, c));
            text->SetColor(c == ' ' ? SPACE_SLOT : MISSING);
        }
        _letter.push_back(slot);
    }
}

bool WordManager::WordIsComplete() const {
    // Found letters and original spaces look alike here, and an empty word counts as complete.
    for (char c : _correctWord)
        if (!std::isspace(static_cast<unsigned char>(c))) return false;
    return true;
}

bool WordManager::AddLetter(char character, engine::Vector3 position) {
    // Takes the first open match: in "BALL" the first L fills index 2, the next one index 3, and a
    // third is refused.
    auto at = _correctWord.find(character);
    if (at == std::string::npos) return false;
    // Marked before the flight starts, so another ball arriving meanwhile cannot claim the same
    // slot.
    _correctWord[at] = ' ';
    int k = static_cast<int>(at);
    bool complete = WordIsComplete();
    // From here on the letter has been taken, so a missing slot or copy only drops the animation
    // and the answer stays true.
    if (k >= static_cast<int>(_letter.size()) || !_letter[static_cast<std::size_t>(k)]) return true;
    engine::Vector3 target = _letter[static_cast<std::size_t>(k)]->transform()->Position();

    engine::GameObject* flying = _wordText.Instantiate(_canvas ? _canvas->transform() : nullptr, true);
    if (!flying) return true;
    if (auto* text = TextOf(flying)) {
        text->SetText(std::string(1, character));
        text->SetColor(COLLECTED);
    }
    flying->transform()->SetLocalScale(engine::Vector3::One());
    if (engine::Camera* camera = engine::Camera::Main()) {
        // The ball's world position is turned into screen coordinates, so the copy sets off from
        // where the ball appears. Depth is dropped.
        engine::Vector3 screen = camera->WorldToScreenPoint(position);
        flying->transform()->SetPosition({screen.x, screen.y, 0.f});
    }
    engine::Tweens::Move(flying, target, FLIGHT_SECONDS)
        .SetEase(engine::Ease::Linear)
        .OnComplete(this, &WordManager::OnLetterArrived, flying, k, complete, _wordGeneration);
    return true;
}

void WordManager::OnLetterArrived(engine::GameObject* flyingLetter, int k, bool wordComplete, int wordGeneration) {
    // A copy that outlives its word is removed without touching the slots, which now belong to
    // another word.
    if (wordGeneration != _wordGeneration || k < 0 || k >= static_cast<int>(_letter.size())) {
        engine::Object::Destroy(flyingLetter);
        return;
    }
    PunchScaleThisLetter(flyingLetter, k, wordComplete);
}

void WordManager::PunchScaleThisLetter(engine::GameObject* flyingLetter, int k, bool wordComplete) {
    engine::Object::Destroy(flyingLetter);
    if (k < 0 || k >= static_cast<int>(_letter.size())) return;
    engine::GameObject* slot = _letter[static_cast<std::size_t>(k)].Get();
    if (!slot) return;
    if (auto* text = TextOf(slot)) text->SetColor(COLLECTED);
    if (!wordComplete) engine::Tweens::PunchScale(slot, {0.5f, 0.5f, 0.f}, 1.f).SetEase(engine::Ease::Linear);
}

void WordManager::CheckResults() {
    int n = static_cast<int>(_letter.size());
    if (n == 0) return;
    // The slots grow one after another and share one second: four slots take 0.25 seconds each,
    // starting at 0, 0.25, 0.5 and 0.75, with pitch rising from 1.125 to 1.5.
    float step = 1.f / static_cast<float>(n);
    float delay = 0.f;
    for (int k = 0; k < n; ++k) {
        engine::GameObject* slot = _letter[static_cast<std::size_t>(k)].Get();
        if (slot) {
            engine::Tweens::Scale(slot, {2.f, 2.f, 2.f}, step)
                .SetDelay(delay)
                .OnStart(this, &WordManager::PlayAudio, k, 1.f + 0.125f * static_cast<float>(k + 1))
                .OnComplete(this, &WordManager::ResetToNormal, k);
        }
        // Advances for a missing slot as well, leaving a gap and keeping the others on time.
        delay += step;
    }
}

void WordManager::PlayAudio(int k, float pitch) {
    // Runs after a delay, when the slots may have been rebuilt, so the index and the slot are
    // checked again.
    if (k < 0 || k >= static_cast<int>(_letter.size()) || !_letter[static_cast<std::size_t>(k)]) return;
    auto* source = _letter[static_cast<std::size_t>(k)]->GetComponent<engine::AudioSource>();
    if (!source) return;
    source->SetPitch(pitch);
    source->Play();
}

void WordManager::ResetToNormal(int k) {
    if (k < 0 || k >= static_cast<int>(_letter.size())) return;
    if (engine::GameObject* slot = _letter[static_cast<std::size_t>(k)].Get())
        engine::Tweens::Scale(slot, engine::Vector3::One(), 0.1f);
    // Only the last slot schedules the hide, after the same 0.1 seconds that its shrinking takes.
    // The name must match the one cancelled in WordManagerOnWordChanged.
    if (k == static_cast<int>(_letter.size()) - 1) Invoke("DisableWordArea", 0.1f, [this] { DisableWordArea(); });
}

void WordManager::DisableWordArea() { Extentions::Hide(_wordArea); }

void WordManager::Reflect(engine::TypeBuilder<WordManager>& t) {
    t.Field("_dontDestroyOnLoad", &WordManager::_dontDestroyOnLoad)
        .Field("_correctWord", &WordManager::_correctWord)
        .Field("_wordText", &WordManager::_wordText)
        .Field("_wordArea", &WordManager::_wordArea)
        .Field("_canvas", &WordManager::_canvas)
        .Method("SubscribeEvents", &WordManager::SubscribeEvents)
        .Method("CheckResults", &WordManager::CheckResults)
        .Method("DisableWordArea", &WordManager::DisableWordArea);
}

}  // namespace BRELLIX
