#pragma once

#include "persistence/database.h"
#include "persistence/einfuegen.h"
#include "rules/throwclass.h"
#include "support/guid.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// A fresh folder per test under the build tree's temporary folder.
inline std::filesystem::path FreshFolder()
{
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    for (char& c : name)
        if (c == '/')
            c = '_';
    const auto folder = std::filesystem::path(OCHEBOX_TEST_TMP) / name;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

// A turn of up to three darts: hits (codes; "na" or absent for a dart not
// thrown) and optional aims.
inline ochebox::Throwclass MakeTurn(std::vector<std::string> hits, std::vector<std::string> aims = {},
                                    bool counts = true)
{
    ochebox::Throwclass turn;
    turn.SetID(ochebox::NewGuid());
    turn.SetTocount(counts);
    for (int i = 1; i <= 3; ++i) {
        auto& dart = turn.Hit(i);
        const std::string hit = i <= static_cast<int>(hits.size()) ? hits[i - 1] : "na";
        dart.SetHitIndex(hit);
        if (hit != "na") {
            dart.SetXHit(100 + 10 * i);
            dart.SetYHit(200 + i);
            dart.SettoCount(1);
        }
        if (i <= static_cast<int>(aims.size()))
            dart.SetAimIndex(aims[i - 1]);
    }
    return turn;
}

// Reads one value of a statement as text (empty for null).
inline std::string ScalarText(ochebox::Database& db, const std::string& sql)
{
    SQLite::Statement statement(db.Connection(), sql);
    if (!statement.executeStep() || statement.getColumn(0).isNull())
        return "";
    return statement.getColumn(0).getString();
}

inline int ScalarInt(ochebox::Database& db, const std::string& sql)
{
    return db.Connection().execAndGet(sql).getInt();
}
