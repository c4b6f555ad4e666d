/*
 * Starts KovraPage_1: sets up Qt and its application names, then runs RunProgram with the
 * KovraPage_1 variant.
 */
#include "ui/program.h"
#include "ui/variant_kovrapage1.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("KovraPage_1"));
    QApplication::setOrganizationName(QStringLiteral("KovraSystems"));
    return kovra::RunProgram(app, std::make_unique<kovra::KovraPage1Variant>());
}
