/* Does nothing: it exists for its version resource. */
int main(void) { return 0; }
