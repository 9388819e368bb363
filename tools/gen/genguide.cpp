// Renders the user guide from its Markdown source into a PDF:
//   ochebox-gen-guide docs/guide/ReadmeEnglish.md data/ReadmeEnglish.pdf
// Pictures named in the Markdown are read relative to the source file, scaled
// to the width of the page and embedded. The PDF's creator field carries the
// SHA-1 of the source, so a test sees when the shipped PDF is older than its
// source. Runs without a display (QT_QPA_PLATFORM=offscreen is set when unset).
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QTextTable>
#include <QUrl>

#include <algorithm>
#include <cstdio>

namespace {

// Printing a document adds 2 cm margins of its own to the page's 5 mm. The
// width of the text in the document's units (pixels at 96 dpi), and the widest
// picture embedded (enough for print, small enough for the repository).
constexpr double kPageMargin = 5.0;
constexpr double kTextWidth = (210.0 - 2 * (kPageMargin + 20.0)) / 25.4 * 96.0;
constexpr int kMaxPictureWidth = 1024;

int Fail(const QString& text)
{
    std::fprintf(stderr, "ochebox-gen-guide: %s\n", qPrintable(text));
    return 1;
}

// Loads every picture of the document from the source folder, shrinks it for
// the page and fits its shown size to the text width. Returns the missing ones.
QStringList EmbedPictures(QTextDocument& doc, const QDir& folder)
{
    QStringList missing;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid() || !fragment.charFormat().isImageFormat())
                continue;
            QTextImageFormat format = fragment.charFormat().toImageFormat();
            const QString name = format.name();
            QImage image(folder.filePath(name));
            if (image.isNull()) {
                missing << name;
                continue;
            }
            if (image.width() > kMaxPictureWidth)
                image = image.scaledToWidth(kMaxPictureWidth, Qt::SmoothTransformation);
            doc.addResource(QTextDocument::ImageResource, QUrl(name), image);
            const double width = std::min<double>(kTextWidth, image.width());
            format.setWidth(width);
            format.setHeight(width * image.height() / image.width());
            QTextCursor cursor(&doc);
            cursor.setPosition(fragment.position());
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            cursor.setCharFormat(format);
        }
    }
    return missing;
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = QGuiApplication::arguments();
    if (args.size() != 3)
        return Fail(QStringLiteral("usage: ochebox-gen-guide SOURCE.md OUTPUT.pdf"));
    QFile source(args[1]);
    if (!source.open(QIODevice::ReadOnly))
        return Fail(QStringLiteral("cannot read %1").arg(args[1]));
    const QByteArray markdown = source.readAll();

    QTextDocument doc;
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(10.5);
    // No ligatures, so that the PDF's text reads back letter for letter (search, copy).
    font.setStyleStrategy(QFont::PreferNoShaping);
    doc.setDefaultFont(font);
    doc.setDocumentMargin(0);
    doc.setMarkdown(QString::fromUtf8(markdown));
    // Some air between the paragraphs and around the pictures.
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        QTextCursor cursor(block);
        QTextBlockFormat format = block.blockFormat();
        if (format.headingLevel() == 0) {
            format.setTopMargin(std::max<qreal>(format.topMargin(), 3));
            format.setBottomMargin(std::max<qreal>(format.bottomMargin(), 5));
        } else {
            format.setTopMargin(format.headingLevel() == 1 ? 0 : 14);
            format.setBottomMargin(6);
            if (format.headingLevel() == 1)
                format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        }
        cursor.setBlockFormat(format);
    }
    // The first heading opens the first page without an empty page before it.
    if (QTextBlock first = doc.begin(); first.isValid()) {
        QTextCursor cursor(first);
        QTextBlockFormat format = first.blockFormat();
        format.setPageBreakPolicy(QTextFormat::PageBreak_Auto);
        cursor.setBlockFormat(format);
    }
    const QStringList missing = EmbedPictures(doc, QFileInfo(args[1]).absoluteDir());
    if (!missing.isEmpty())
        return Fail(QStringLiteral("pictures missing: %1").arg(missing.join(QStringLiteral(", "))));

    QPdfWriter writer(args[2]);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(kPageMargin, kPageMargin, kPageMargin, kPageMargin),
        QPageLayout::Millimeter));
    writer.setResolution(300);
    const QString title = doc.begin().text();
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("ochebox-gen-guide source-sha1 ")
        + QString::fromLatin1(QCryptographicHash::hash(markdown, QCryptographicHash::Sha1).toHex()));
    doc.print(&writer);
    if (!QFileInfo::exists(args[2]) || QFileInfo(args[2]).size() == 0)
        return Fail(QStringLiteral("cannot write %1").arg(args[2]));
    std::printf("%s written\n", qPrintable(args[2]));
    return 0;
}
