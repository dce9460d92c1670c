#pragma once

namespace products::zezuridozu::gui {

/// Training modes ("TrainingMode"): ask about every message, ask only about
/// uncertain ones, never ask.
inline constexpr int TRAINING_MODE_ALWAYS = 0;
inline constexpr int TRAINING_MODE_AUTOMATIC = 1;
inline constexpr int TRAINING_MODE_OFF = 2;

/// What a classification path needs of the current settings.
struct ClassificationSettings {
    int trainingMode = TRAINING_MODE_ALWAYS;
    int spamSensitivityMode = 1;
};

}  // namespace products::zezuridozu::gui
