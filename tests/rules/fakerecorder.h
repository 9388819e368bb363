/*
 * A test double for the game recorder that keeps every call as a Call entry in a pending list,
 * moves the pending entries into committed only on CommitRecording, and clears them on
 * BeginRecording or RollbackRecording. Setting failAfter makes one chosen call throw, so tests can
 * check that a failed recording leaves nothing committed.
 */
#pragma once

#include "rules/gamerecorder.h"
#include "rules/throwclass.h"

#include <stdexcept>
#include <string>
#include <vector>

// Records what a game hands to its recorder, committing only on CommitRecording.
class FakeRecorder : public ochebox::GameRecorder {
public:
    // One recorded call: what names the call, and a, b, x and y hold its arguments in the order
    // each override fills them.
    struct Call {
        std::string what;
        std::string a, b;
        int x = 0, y = 0;
    };
    std::vector<Call> pending;
    std::vector<Call> committed;
    // The count runs over pending, so it restarts at each Begin, Commit or Rollback; with 3, the
    // first three Adds succeed and the fourth throws.
    int failAfter = -1; // throw on this call number (0-based), -1 never
    // Counts RollbackRecording calls so tests can check that a failure was undone exactly once.
    int rollbacks = 0;

    void BeginRecording() override { pending.clear(); }
    void CommitRecording() override
    {
        committed.insert(committed.end(), pending.begin(), pending.end());
        pending.clear();
    }
    void RollbackRecording() noexcept override
    {
        pending.clear();
        ++rollbacks;
    }
    void NewGame(const std::string& sGuid, const std::string& sTyp, double, const std::string& WinThrowID) override
    {
        Add({"game", sGuid + "|" + sTyp, WinThrowID});
    }
    void AddThrow(const ochebox::Throwclass& turn, const std::string&, const std::string& sPlayerID) override
    {
        Add({"throw", sPlayerID, turn.ID(), turn.GetThrowValue(false)});
    }
    void UpdatePlayerDoublerate(const std::string&, const std::string& playerguid, int throws, int hits) override
    {
        Add({"doublerate", playerguid, "", throws, hits});
    }
    void UpdatePlayerScore(const std::string& gametypid, const std::string& playerguid, int score) override
    {
        Add({"score", playerguid, gametypid, score});
    }

private:
    void Add(Call call)
    {
        if (failAfter >= 0 && static_cast<int>(pending.size()) == failAfter)
            throw std::runtime_error("disk full");
        pending.push_back(std::move(call));
    }
};
