// Writes the sample plane files into the folder named on the command line.
#include "sample_planes.h"

#include <filesystem>
#include <iostream>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: generate-samples FOLDER\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    for (const SamplePlane& sample : samplePlanes)
        samplePlaneFile(sample).writeTo(folder / sample.fileName);
    return 0;
}
