#pragma once

#include "persistence/database.h"
#include "persistence/databaseerror.h"
#include "persistence/einfuegen.h"
#include "persistence/pgconnection.h"
#include "persistence/sqlconnection.h"
#include "rules/throwclass.h"
#include "support/guid.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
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

// Reads one value of a statement as text (empty for null); on either storage.
inline std::string ScalarText(ochebox::Database& db, const std::string& sql)
{
    std::string text;
    bool first = true;
    db.Sql().Run(sql, {}, [&](const ochebox::SqlRow& row) {
        if (first && !row.getColumn(0).isNull())
            text = row.getColumn(0).getString();
        first = false;
    });
    return text;
}

inline int ScalarInt(ochebox::Database& db, const std::string& sql)
{
    return static_cast<int>(db.Sql().ScalarInt(sql));
}

// The two storages every persistence case runs on: the local file and a club
// server.
enum class Storage { File, Server };

inline std::string StorageName(Storage storage)
{
    return storage == Storage::File ? "File" : "Server";
}

// The address of the scratch server the tests use (ctest starts it when
// PostgreSQL is installed); empty when there is none.
inline std::string TestServerAddress()
{
    const char* url = std::getenv("OCHEBOX_TEST_PGURL");
    return url ? url : "";
}

// Whether the server cases must run (CI): then a missing server fails them
// instead of skipping them.
inline bool ServerRequired()
{
    const char* required = std::getenv("OCHEBOX_REQUIRE_PG");
    return required && std::string(required) == "1";
}

// The address of a schema of its own on the scratch server for the current
// test (made empty), so tests that run at the same time never meet; empty when
// there is no server.
inline std::string FreshServerAddress(const std::string& suffix = "")
{
    const std::string base = TestServerAddress();
    if (base.empty())
        return "";
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string key = std::string(OCHEBOX_TEST_TMP) + "/" + info->test_suite_name() + "/" + info->name() + suffix;
    char schema[32];
    std::snprintf(schema, sizeof schema, "t%016zx", std::hash<std::string>{}(key));
    std::unique_ptr<ochebox::PgConnection> connection;
    try {
        connection = std::make_unique<ochebox::PgConnection>(base);
    } catch (const ochebox::DatabaseUnreachable&) {
        if (ServerRequired())
            throw;
        return ""; // the scratch server did not start: PostgreSQL is not installed
    }
    ochebox::PgConnection& admin = *connection;
    admin.Exec(std::string("DROP SCHEMA IF EXISTS ") + schema + " CASCADE; CREATE SCHEMA " + schema);
    return base + (base.find('?') == std::string::npos ? "?" : "&") + "options=-csearch_path%3D" + schema;
}

// Opens a fresh, empty database of that storage: the file in a fresh folder, or
// a fresh schema on the scratch server. Null when the server is not there (the
// caller skips).
inline std::unique_ptr<ochebox::Database> OpenFresh(Storage storage)
{
    if (storage == Storage::File)
        return ochebox::Database::Open(FreshFolder().string());
    const std::string address = FreshServerAddress();
    if (address.empty())
        return nullptr;
    return ochebox::Database::OpenServer(address);
}

// Skips the case (fails it in CI) when present is false: the scratch server is
// not there.
#define SKIP_WITHOUT_SERVER(present)                                                                                 \
    do {                                                                                                             \
        if (!(present)) {                                                                                            \
            if (ServerRequired())                                                                                    \
                FAIL() << "OCHEBOX_TEST_PGURL names no PostgreSQL server, but OCHEBOX_REQUIRE_PG=1";                 \
            GTEST_SKIP() << "no PostgreSQL server for the tests: PostgreSQL is not installed (scripts/pgscratch.sh)"; \
        }                                                                                                            \
    } while (0)

// In SetUp of a case on a storage: opens db fresh, or skips the case (fails it in
// CI) when the server is not there.
#define OPEN_FRESH_OR_SKIP(db, storage)                                                                              \
    do {                                                                                                             \
        db = OpenFresh(storage);                                                                                     \
        SKIP_WITHOUT_SERVER(db);                                                                                     \
    } while (0)
