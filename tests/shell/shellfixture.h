#pragma once
// A fresh data folder and a start screen wired to the fakes.

#include "fakes.h"
#include "shell/datafolder.h"
#include "shell/playerlistview.h"
#include "shell/tstartform.h"
#include "support/daynumber.h"
#include "support/inifile.h"
#include "support/translate.h"

#include <QDir>
#include <QDirIterator>
#include <QUuid>

#include <memory>

namespace ochebox::test {

// The shipped files without the caller's voice (hundreds of small mp3 files
// that no shell test plays), gathered once per test program.
inline QString ShippedWithoutSounds()
{
    static const QString folder = [] {
        const QString out = QStringLiteral(OCHEBOX_TEST_TMP "/shipped/");
        QDir(out).removeRecursively();
        const QDir source(QStringLiteral(OCHEBOX_SOURCE_DATA_DIR));
        QDirIterator it(source.path(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString relative = source.relativeFilePath(it.next());
            if (relative.startsWith(QLatin1String("sounds/")))
                continue;
            QDir(out).mkpath(QFileInfo(relative).path());
            QFile::copy(it.filePath(), out + relative);
        }
        return out;
    }();
    return folder;
}

inline QString FreshDataFolder()
{
    const QString folder
        = QStringLiteral(OCHEBOX_TEST_TMP "/") + QUuid::createUuid().toString(QUuid::WithoutBraces) + QLatin1Char('/');
    QDir(folder).removeRecursively();
    DataFolder::Prepare(folder, ShippedWithoutSounds(), nullptr);
    return folder;
}

// Writes settings keys into the folder's options.ini.
inline void WriteOptions(const QString& folder, const std::vector<std::pair<std::string, std::string>>& values,
    const char* section = "settings")
{
    IniFile ini;
    const std::string path = (folder + QStringLiteral("options.ini")).toStdString();
    ini.Load(path);
    for (const auto& [key, value] : values)
        ini.WriteString(section, key, value);
    ini.Save(path);
}

struct ShellFixture {
    QString folder = FreshDataFolder();
    FakeDialogs dialogs;
    FakePlayerDatabase db;
    FakeGameScreens screens;
    FakeComputers computers;
    double now = EncodeDayNumber(2026, 6, 15, 12);
    std::unique_ptr<TStartForm> form;

    ShellFixture() { WriteOptions(folder, { { "DoNotShowLanguageSelection", "1" }, { "update", "0" } }); }

    TStartForm& Create()
    {
        form = std::make_unique<TStartForm>(folder, dialogs);
        form->SetDatabase(&db);
        form->SetGameScreens(&screens);
        form->SetComputerOpponents(&computers);
        form->SetClock([this] { return now; });
        double r = 0.0;
        form->SetRandom([r]() mutable {
            r += 0.37;
            if (r >= 1.0)
                r -= 1.0;
            return r;
        });
        form->FormCreate();
        return *form;
    }

    QString Text(const char* key) const { return QString::fromStdString(form->Translation()->GetTranslation(key)); }

    void Tick(int row, bool on = true) { form->PlayerList()->Row(row)->SetTicked(on); }
};

} // namespace ochebox::test
