// ochebox-gen-ki: makes the computer opponent's calibration "ki.ini".
//
//   ochebox-gen-ki OUTPUT [--data-dir DIR] [--games N] [--seed S]
//
// For every average the start screen offers (24 to 161) it finds the scatter at
// which simulated 501 double-out games, aimed along the checkout table of DIR
// (default: the shipped data folder), reach that average on average. The mean
// average is measured on a fine grid of scatters with N games each (default
// 4000), smoothed by local quadratic fits and made strictly falling, then read
// backwards. A check run with fresh games at a few of the found scatters is
// printed at the end.

#include "rules/seededrandom.h"
#include "rules/simulatedart.h"
#include "support/inifile.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

using namespace ochebox;

namespace {

constexpr int kLowestAverage = 24;
constexpr int kHighestAverage = 161;

struct Point {
    double scatter;
    double mean;
};

// Fine steps where the average falls fast (small scatters), coarser beyond.
std::vector<double> ScatterGrid()
{
    std::vector<double> grid;
    for (int i = 0; i <= 200; ++i)
        grid.push_back(i * 0.005);
    for (int i = 1; i <= 300; ++i)
        grid.push_back(1.0 + i * 0.02);
    return grid;
}

// A weighted quadratic fit around each point, evaluated at the point.
std::vector<double> Smooth(const std::vector<Point>& points, int halfWidth)
{
    std::vector<double> smooth(points.size());
    const int n = static_cast<int>(points.size());
    for (int i = 0; i < n; ++i) {
        const int lo = std::max(0, i - halfWidth);
        const int hi = std::min(n - 1, i + halfWidth);
        double s[5] = { 0, 0, 0, 0, 0 };
        double t[3] = { 0, 0, 0 };
        for (int j = lo; j <= hi; ++j) {
            const double d = static_cast<double>(j - i) / (halfWidth + 1);
            const double w = std::pow(1.0 - std::pow(std::abs(d), 3), 3);
            const double x = points[static_cast<std::size_t>(j)].scatter - points[static_cast<std::size_t>(i)].scatter;
            const double y = points[static_cast<std::size_t>(j)].mean;
            double p = w;
            for (int k = 0; k < 5; ++k) {
                s[k] += p;
                if (k < 3)
                    t[k] += p * y;
                p *= x;
            }
        }
        // Solve the 3x3 normal equations for the constant term (Cramer's rule).
        const double a[3][3] = { { s[0], s[1], s[2] }, { s[1], s[2], s[3] }, { s[2], s[3], s[4] } };
        const auto det = [](const double m[3][3]) {
            return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0])
                + m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
        };
        const double d0 = det(a);
        double b[3][3] = { { t[0], s[1], s[2] }, { t[1], s[2], s[3] }, { t[2], s[3], s[4] } };
        smooth[static_cast<std::size_t>(i)]
            = std::abs(d0) > 1e-300 ? det(b) / d0 : points[static_cast<std::size_t>(i)].mean;
    }
    return smooth;
}

// Pool-adjacent-violators: the closest falling sequence; then every value is made
// a hair lower than the one before, so the curve can be read backwards.
void MakeFalling(std::vector<double>& values)
{
    struct Block {
        double sum;
        int count;
    };
    std::vector<Block> blocks;
    for (const double v : values) {
        blocks.push_back({ v, 1 });
        while (blocks.size() > 1) {
            const Block& last = blocks.back();
            const Block& before = blocks[blocks.size() - 2];
            if (before.sum / before.count >= last.sum / last.count)
                break;
            const Block merged { before.sum + last.sum, before.count + last.count };
            blocks.pop_back();
            blocks.back() = merged;
        }
    }
    std::size_t k = 0;
    for (const Block& block : blocks) {
        for (int i = 0; i < block.count; ++i)
            values[k++] = block.sum / block.count;
    }
    for (std::size_t i = 1; i < values.size(); ++i)
        values[i] = std::min(values[i], values[i - 1] - 1e-6);
}

// The scatter at which the falling curve passes the average.
double ScatterFor(const std::vector<Point>& grid, const std::vector<double>& curve, double average)
{
    if (average >= curve.front())
        return grid.front().scatter;
    for (std::size_t i = 1; i < curve.size(); ++i) {
        if (curve[i] <= average) {
            const double t = (curve[i - 1] - average) / (curve[i - 1] - curve[i]);
            return grid[i - 1].scatter + t * (grid[i].scatter - grid[i - 1].scatter);
        }
    }
    return grid.back().scatter;
}

int Usage()
{
    std::cerr << "usage: ochebox-gen-ki OUTPUT [--data-dir DIR] [--games N] [--seed S]\n";
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    std::string output;
    std::string dataDir = OCHEBOX_SOURCE_DATA_DIR;
    int games = 4000;
    unsigned long long seed = 20261213;
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        if ((word == "--data-dir" || word == "--games" || word == "--seed") && i + 1 < argc) {
            const std::string value = argv[++i];
            char* end = nullptr;
            if (word == "--data-dir") {
                dataDir = value;
            } else if (word == "--games") {
                games = static_cast<int>(std::strtol(value.c_str(), &end, 10));
                if (*end != '\0' || games < 100)
                    return Usage();
            } else {
                seed = std::strtoull(value.c_str(), &end, 10);
                if (*end != '\0')
                    return Usage();
            }
        } else if (word.rfind("--", 0) != 0 && output.empty()) {
            output = word;
        } else {
            return Usage();
        }
    }
    if (output.empty())
        return Usage();
    if (!dataDir.empty() && dataDir.back() != '/')
        dataDir += '/';
    if (!std::filesystem::exists(dataDir + "checkout.ini")) {
        std::cerr << "ochebox-gen-ki: no checkout table " << dataDir << "checkout.ini\n";
        return 1;
    }

    simulateDart simulation(dataDir, std::make_shared<SeededRandom>(seed));
    std::vector<Point> grid;
    for (const double scatter : ScatterGrid())
        grid.push_back({ scatter, simulation.MeanAverage(scatter, games) });
    std::vector<double> curve = Smooth(grid, 6);
    MakeFalling(curve);
    if (curve.front() < kHighestAverage || curve.back() > kLowestAverage) {
        std::cerr << "ochebox-gen-ki: the averages " << kLowestAverage << " to " << kHighestAverage
                  << " are not all reachable (" << curve.back() << " to " << curve.front() << ")\n";
        return 1;
    }

    IniFile ini;
    ini.LoadFromString("; Scatter of the computer opponent for each average (points per three darts):\n"
                       "; one unit is a standard deviation of 10 hit-map pixels. Made by ochebox-gen-ki.\n");
    std::vector<double> scatters;
    for (int average = kLowestAverage; average <= kHighestAverage; ++average) {
        const double scatter = ScatterFor(grid, curve, average);
        scatters.push_back(scatter);
        char text[32];
        std::snprintf(text, sizeof text, "%.3f", scatter);
        ini.WriteString("AvgListBig", std::to_string(average), text);
    }
    std::string error;
    if (!ini.Save(output, &error)) {
        std::cerr << "ochebox-gen-ki: " << error << "\n";
        return 1;
    }

    // A check with fresh games.
    for (const int average : { 24, 40, 60, 80, 100, 120, 140, 161 }) {
        const double scatter = scatters[static_cast<std::size_t>(average - kLowestAverage)];
        const double mean = simulation.MeanAverage(std::round(scatter * 1000.0) / 1000.0, 20000);
        std::cerr << "average " << average << ": scatter " << scatter << ", 20000 games give " << mean << "\n";
    }
    return 0;
}
