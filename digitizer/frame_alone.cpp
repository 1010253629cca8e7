// A program of the frame library alone, whole, without the digitizing code:
// it links only while the frame calls nothing of that code. It is built,
// never run.
int main() { return 0; }
