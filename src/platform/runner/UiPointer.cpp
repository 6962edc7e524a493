#include "platform/runner/UiPointer.h"

namespace engine {

// The UI widgets are not in the engine yet: pointers reach nothing and there are no labels.
void UiPointer::Down(int, Vector2) {}
void UiPointer::Move(int, Vector2) {}
void UiPointer::Up(int, Vector2) {}

bool UiPointer::Click(const std::string&, std::string& error) {
    error = "click events need the UI widgets, which this build does not have";
    return false;
}

nlohmann::json UiPointer::Labels() { return nlohmann::json::object(); }

}  // namespace engine
