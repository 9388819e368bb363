#pragma once

#include "shell/computeropponentfactory.h"

class QWidget;

namespace ochebox {

class BestGameSource;
class Translate;

// The computer opponent of the rules engine (ComputerPlayerClass), calibrated
// for the training with the wait window shown while it simulates.
class EngineComputerOpponents : public ComputerOpponentFactory {
public:
    // bestGames: where the best recorded game comes from (not owned; null: the
    // top-game training cannot prepare). owner: the wait window's owner.
    EngineComputerOpponents(const BestGameSource* bestGames, QWidget* owner)
        : FBestGames(bestGames)
        , FOwner(owner)
    {
    }
    void SetTranslation(const Translate* tr) { FTranslate = tr; }

    std::unique_ptr<Playerclass> CreateComputer(const ComputerRequest& request) override;

private:
    const BestGameSource* FBestGames;
    QWidget* FOwner;
    const Translate* FTranslate = nullptr;
};

} // namespace ochebox
