"""The world table on a real PostgreSQL: a cluster of the test's own, and two server
processes sharing it, as two machines behind one address would.

    test_world_postgres.py SERVER SIM GFX_DIR
"""

import json
import pathlib
import sys
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import replays  # noqa: E402
from postgres_cluster import PostgresCluster  # noqa: E402
from world_server import ServerProcess  # noqa: E402

SERVER, SIM, GFX = sys.argv[1:4] if len(sys.argv) >= 4 else (None, None, None)


class PostgresTableTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.games = {name: replays.play(SIM, GFX, seed, name) for seed, name in ((21, "Dee"), (22, "Eli"))}
        cls.others = replays.distinct(SIM, GFX, 23, ["Other", "Other"])
        cls.raced = replays.play(SIM, GFX, 24, "Fay", race="pg-cup")
        cls.cluster = PostgresCluster()

    @classmethod
    def tearDownClass(cls):
        cls.cluster.stop()

    def start(self):
        return ServerProcess(SERVER, "--database", self.cluster.url, "--game-dir", str(pathlib.Path(GFX).parent),
                             "--runs-per-minute", "100000")

    def test_two_servers_share_one_table(self):
        first, second = self.start(), self.start()
        try:
            status, dee = first.send_run(self.games["Dee"])
            self.assertEqual(status, 201, dee)
            self.assertEqual([row["id"] for row in second.table()], [dee["id"]])
            # The second knows the run the first entered; its replay is there too.
            status, again = second.send_run(self.games["Dee"])
            self.assertEqual((status, again["id"]), (200, dee["id"]))
            status, _, body = second.request("GET", "/api/runs/" + dee["id"])
            self.assertEqual((status, body), (200, self.games["Dee"]))

            names = ["Eli", "';DROP TABLE runs;--", '"},{"rank":0']
            for name, game in zip(names, [self.games["Eli"]] + self.others):
                status, body = second.send_run(replays.renamed(game, name))
                self.assertEqual((status, body["name"]), (201, name), body)
            rows = first.table()
            self.assertEqual(sorted(row["name"] for row in rows), sorted(names + ["Dee"]))
            self.assertEqual([row["rank"] for row in rows], [1, 2, 3, 4])
            times = [row["time_ms"] for row in rows]
            self.assertEqual(times, sorted(times))

            # A race's run lands in the race's own table, which the races list names.
            status, fay = first.send_run(self.raced)
            self.assertEqual(status, 201, fay)
            status, _, body = second.request("GET", "/api/table?race=pg-cup")
            self.assertEqual([row["name"] for row in json.loads(body)["rows"]], ["Fay"])
            status, _, body = second.request("GET", "/api/races")
            races = json.loads(body)["races"]
            self.assertEqual([(race["race"], race["entries"]) for race in races], [("pg-cup", 1)])
            self.assertEqual(len(second.table()), 4)
        finally:
            self.assertEqual(first.stop(), 0)
            self.assertEqual(second.stop(), 0)
        # A server started later finds the same table and the schema it recorded.
        third = self.start()
        try:
            self.assertEqual(len(third.table()), 4)
        finally:
            third.stop()
        self.assertEqual(self.cluster.sql("SELECT version FROM schema_version"), "3")
        self.assertEqual(self.cluster.sql("SELECT COUNT(*) FROM replays"), "5")


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
