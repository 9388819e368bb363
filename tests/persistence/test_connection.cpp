#include "persistencefixture.h"

#include <stdexcept>

using namespace ochebox;

namespace {

std::vector<std::string> Column(SqlConnection& sql, const std::string& statement, std::vector<SqlConnection::Value> values)
{
    std::vector<std::string> texts;
    sql.Run(statement, values, [&](const SqlRow& row) {
        std::string text;
        texts.push_back(row.getText(0, text) ? text : "<null>");
    });
    return texts;
}

} // namespace

// The file's connection keeps statements prepared: a statement run again from
// inside its own rows, a run ended by an error, more statements than it keeps and
// a table that changes must all read as if every statement were new.
TEST(SqliteConnectionTest, KeptStatementsReadAsFreshOnes)
{
    auto db = Database::Open(FreshFolder().string());
    SqlConnection& sql = db->Sql();
    sql.Exec("CREATE TABLE t (k INTEGER, v TEXT)");
    for (int i = 0; i < 3; ++i)
        sql.Exec("INSERT INTO t (k, v) VALUES (?, ?)", {i, "v" + std::to_string(i)});
    sql.Exec("INSERT INTO t (k, v) VALUES (?, NULL)", {3});
    const std::string select = "SELECT v FROM t WHERE k >= ? ORDER BY k";
    const std::vector<std::string> all{"v0", "v1", "v2", "<null>"};

    // The same statement inside its own rows.
    std::vector<std::vector<std::string>> inner;
    sql.Run(select, {0}, [&](const SqlRow&) { inner.push_back(Column(sql, select, {2})); });
    EXPECT_EQ(inner, std::vector<std::vector<std::string>>(4, {"v2", "<null>"}));
    EXPECT_EQ(Column(sql, select, {0}), all);

    // A run that ends in the middle leaves no read open: the table can go.
    EXPECT_THROW(sql.Run(select, {0}, [](const SqlRow&) { throw std::runtime_error("stop"); }),
                 std::runtime_error);
    EXPECT_EQ(Column(sql, select, {1}), (std::vector<std::string>{"v1", "v2", "<null>"}));
    sql.Run(select, {0}, [](const SqlRow&) {});
    // More statements than are kept, then the first again.
    for (int i = 0; i < 300; ++i)
        EXPECT_EQ(sql.ScalarInt("SELECT count(*) + " + std::to_string(i) + " FROM t WHERE k < ?", {2}), 2 + i);
    EXPECT_EQ(Column(sql, select, {3}), (std::vector<std::string>{"<null>"}));

    // A changed table: a statement of every column sees the new one.
    const std::string every = "SELECT * FROM t WHERE k = ?";
    int columns = 0;
    sql.Run(every, {1}, [&](const SqlRow& row) { columns = row.columnCount(); });
    EXPECT_EQ(columns, 2);
    sql.Exec("ALTER TABLE t ADD COLUMN w TEXT DEFAULT 'new'");
    std::string added;
    sql.Run(every, {1}, [&](const SqlRow& row) {
        columns = row.columnCount();
        added = row.getColumn(columns - 1).getString();
    });
    EXPECT_EQ(columns, 3);
    EXPECT_EQ(added, "new");

    sql.Exec("DROP TABLE t");
    EXPECT_FALSE(sql.TableExists("t"));
}
