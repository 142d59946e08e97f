int kelvoProbeLauf(int argc, char** argv);

int main(int argc, char** argv) {
    return kelvoProbeLauf(argc, argv);
}
